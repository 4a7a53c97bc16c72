#pragma once
// Feeds console commands from a stream (a file or a pipe) and writes each result line.
#include <iosfwd>

namespace ih {

class Console;

/// What a script run did.
struct ScriptSummary {
  int commands = 0;  // lines executed (skipped lines not counted)
  int errors = 0;    // results that were `error: ...`
  bool quit = false; // stopped by a quit rather than the end of the input
};

/// Runs `input` line by line until its end or a quit, writing each result to `output` and
/// flushing after every line so a program on the other end of a pipe can answer.
ScriptSummary run_script(Console& console, std::istream& input, std::ostream& output);

}  // namespace ih
