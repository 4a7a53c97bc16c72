// Fuzz target: the command line. The input is the arguments after the program name, split at
// NUL bytes. A command line is taken or refused with a message; the help always prints.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  size_t start = 0;
  while (start <= input.size()) {
    const size_t end = std::min(input.find('\0', start), input.size());
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  const ih::CommandLineResult parsed = ih::parse_command_line(args);
  if (parsed.ok()) {
    (void)ih::wants_window(parsed.options, true);
    (void)ih::wants_window(parsed.options, false);
  } else if (parsed.error.empty()) {
    std::abort();
  }
  if (ih::command_line_help(args.empty() ? "ironhollow" : args.front()).empty()) std::abort();
  return 0;
}
