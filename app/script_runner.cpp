#include "app/script_runner.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/console.h"

namespace ih {

ScriptSummary run_script(Console& console, std::istream& input, std::ostream& output) {
  ScriptSummary summary;
  std::string line;
  while (!console.quit_requested() && std::getline(input, line)) {
    if (Console::is_skipped(line)) continue;
    const std::string result = console.execute(line);
    ++summary.commands;
    if (result.starts_with("error:")) ++summary.errors;
    output << result << '\n';
    output.flush();
  }
  summary.quit = console.quit_requested();
  return summary;
}

}  // namespace ih
