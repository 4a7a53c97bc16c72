#pragma once
// Where the game's data (settings, levels, maps, weapons, store, sounds) is found: the folder
// --data names, else a folder kept beside the executable, so an installed or moved game
// needs no path from the machine it was built on.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ih {

struct DataFolderResult {
  std::filesystem::path folder;
  std::string error;  // empty when a folder was found
};

/// The data folder of an installed game relative to its executable's folder
/// ("../share/ironhollow/data" for the usual prefix layout).
std::filesystem::path installed_data_from_executable();

/// `given` when set; else the installed layout beside `executable`, then a "data" folder
/// next to it (a build folder, an unpacked archive). A searched folder counts only when it
/// holds settings.json.
DataFolderResult find_data_folder(const std::optional<std::filesystem::path>& given,
                                  const std::filesystem::path& executable);

/// The running executable's path: /proc/self/exe, else argv[0] when it names a path; empty
/// when neither tells.
std::filesystem::path running_executable(std::string_view argv0);

}  // namespace ih
