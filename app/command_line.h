#pragma once
// The executable's command line: a small table of options, each with its argument names,
// its help line and how it sets AppOptions.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ih {

/// Everything the command line can choose.
struct AppOptions {
  bool headless = true;  // no window backend exists yet: every run is headless
  std::optional<std::string> script;  // console script file, "-" for stdin
  std::optional<std::filesystem::path> profile;
  uint32_t seed = 5489u;
  bool development_build = false;
  int frames = 120;  // length of a headless run without a script
  bool quiet = false;
  bool help = false;
};

/// Outcome of parsing: the options, or the message for a bad command line.
struct CommandLineResult {
  AppOptions options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. Accepts "--name value" and "--name=value".
CommandLineResult parse_command_line(const std::vector<std::string_view>& args);
/// The --help text, one option per line.
std::string command_line_help(std::string_view program);

}  // namespace ih
