#pragma once
// Feeds console commands from a stream (a file or a pipe) and writes each result line.
#include <cstddef>
#include <iosfwd>

namespace ih {

class Console;

/// Input that runs this far without a line break is no script: it is read no further.
inline constexpr size_t k_max_unbroken_bytes = 1 << 20;

/// What a script run did.
struct ScriptSummary {
  int commands = 0;     // lines answered (skipped lines not counted)
  int errors = 0;       // answers that were `error: ...`
  bool quit = false;    // stopped by a quit rather than the end of the input
  bool cut_off = false; // stopped by input without line breaks
};

/// Runs `input` line by line until its end or a quit, writing each result to `output` and
/// flushing after every line so a program on the other end of a pipe can answer. A line
/// longer than the console takes is answered with an error and skipped; input without a
/// line break for k_max_unbroken_bytes is answered with one error and ends the script.
ScriptSummary run_script(Console& console, std::istream& input, std::ostream& output);

}  // namespace ih
