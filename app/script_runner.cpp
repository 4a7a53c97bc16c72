#include "app/script_runner.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/console.h"

namespace ih {

namespace {

/// How one read went.
enum class LineRead {
  Line,     // a line of at most Console::k_max_line_bytes bytes
  TooLong,  // a longer line, read to its end and dropped
  Endless,  // no line break within k_max_unbroken_bytes: not a script
  End,      // the end of the input
};

/// Reads one line without its '\n', keeping at most Console::k_max_line_bytes of it, so input
/// without line breaks (a binary file, /dev/zero, a pipe that never sends one) cannot grow
/// memory; it is read on only up to k_max_unbroken_bytes.
LineRead read_line(std::istream& input, std::string& line) {
  using Traits = std::istream::traits_type;
  line.clear();
  std::streambuf& in = *input.rdbuf();
  size_t length = 0;
  for (;;) {
    const Traits::int_type c = in.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      input.setstate(std::ios::eofbit);
      if (length == 0) return LineRead::End;
      return length > Console::k_max_line_bytes ? LineRead::TooLong : LineRead::Line;
    }
    if (Traits::to_char_type(c) == '\n') {
      return length > Console::k_max_line_bytes ? LineRead::TooLong : LineRead::Line;
    }
    if (++length <= Console::k_max_line_bytes) {
      line.push_back(Traits::to_char_type(c));
    } else if (length > k_max_unbroken_bytes) {
      return LineRead::Endless;
    }
  }
}

std::string endless_input_answer() {
  return "error: no line break in " + std::to_string(k_max_unbroken_bytes) +
         " bytes of input; the script stops here";
}

}  // namespace

ScriptSummary run_script(Console& console, std::istream& input, std::ostream& output) {
  ScriptSummary summary;
  std::string line;
  while (!console.quit_requested()) {
    const LineRead read = read_line(input, line);
    if (read == LineRead::End) break;
    std::string result;
    if (read == LineRead::Line) {
      if (Console::is_skipped(line)) continue;
      result = console.execute(line);
    } else if (read == LineRead::TooLong) {
      // A comment may run on as long as it likes.
      if (Console::is_skipped(line) && line.find('#') != std::string::npos) continue;
      result = Console::too_long_answer();
    } else {
      result = endless_input_answer();
    }
    ++summary.commands;
    if (result.starts_with("error:")) ++summary.errors;
    output << result << '\n';
    output.flush();
    if (read == LineRead::Endless) {
      summary.cut_off = true;
      break;
    }
  }
  summary.quit = console.quit_requested();
  return summary;
}

}  // namespace ih
