/*
 * Holds the report file open from construction until write, which does nothing and succeeds when
 * no file was named.
 */
#include "app/frame_stats_file.h"

#include <cstdio>

#include "engine/time/frame_stats.h"

namespace ih {

FrameStatsFile::FrameStatsFile(const std::optional<std::string>& path) {
  if (!path) return;
  path_ = *path;
  file_.open(path_, std::ios::out | std::ios::trunc);
}

bool FrameStatsFile::write(const FrameStats& stats) {
  if (!wanted()) return true;
  file_ << stats.report();
  // Flushed before the test, so a full disk shows here.
  file_.flush();
  if (file_) return true;
  std::fprintf(stderr, "error: could not write the frame statistics to %s\n", path_.c_str());
  return false;
}

}  // namespace ih
