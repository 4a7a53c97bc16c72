#pragma once
// The file --frame-stats names: opened (emptied) at the start, so a bad name stops the run
// before it plays, and filled with the frame-time statistics at its end.
#include <fstream>
#include <optional>
#include <string>

namespace ih {

class FrameStats;

class FrameStatsFile {
 public:
  explicit FrameStatsFile(const std::optional<std::string>& path);
  bool wanted() const { return !path_.empty(); }
  /// False when a file was named and could not be opened for writing.
  bool usable() const { return !wanted() || file_.is_open(); }
  const std::string& path() const { return path_; }
  /// Writes the report; false (and said on stderr) when it could not be written.
  bool write(const FrameStats& stats);

 private:
  std::string path_;
  std::ofstream file_;
};

}  // namespace ih
