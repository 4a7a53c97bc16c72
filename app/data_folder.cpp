/*
 * Looks for the data on disk in a fixed order and stops at the first folder that fits, collecting
 * the failed paths for the error text.
 */
#include "app/data_folder.h"

#include <system_error>
#include <vector>

namespace ih {

namespace fs = std::filesystem;

fs::path installed_data_from_executable() { return IRONHOLLOW_DATA_FROM_BIN; }

DataFolderResult find_data_folder(const std::optional<fs::path>& given, const fs::path& executable) {
  if (given) return {*given, ""};
  if (executable.empty()) return {{}, "cannot tell where the game is installed; name its data with --data DIR"};
  // For /opt/g/bin/game and "../share/ironhollow/data" the first candidate becomes
  // /opt/g/share/ironhollow/data; the ".." is folded as text, without touching the disk.
  const fs::path beside = executable.parent_path();
  const std::vector<fs::path> candidates = {(beside / installed_data_from_executable()).lexically_normal(),
                                            beside / "data"};
  std::string looked;
  for (const fs::path& candidate : candidates) {
    // With an error code, an unreadable folder counts as not found instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(candidate / "settings.json", ec)) return {candidate, ""};
    if (!looked.empty()) looked += ", ";
    looked += candidate.string();
  }
  return {{}, "cannot find the game's data (looked in " + looked + "); name it with --data DIR"};
}

fs::path running_executable(std::string_view argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  const fs::path named(argv0);
  // A bare name, as typed for a PATH lookup, says nothing about the folder.
  if (named.has_parent_path()) return fs::absolute(named, ec);
  return {};
}

}  // namespace ih
