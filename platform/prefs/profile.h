#pragma once
// The profile folder: where the preference store and other per-player files live.
#include <filesystem>
#include <optional>
#include <string>

namespace ih {

/// `override_dir` when given (--profile DIR), else $XDG_DATA_HOME/ironhollow (when set and
/// absolute), else $HOME/.local/share/ironhollow, else ./ironhollow-profile.
std::filesystem::path default_profile_dir(const std::optional<std::filesystem::path>& override_dir);

/// Creates the folder if needed and checks that files can be written in it. Returns an empty
/// string when usable, else a message for the player ("cannot use profile folder ...: reason").
std::string prepare_profile_dir(const std::filesystem::path& dir);

}  // namespace ih
