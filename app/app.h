#pragma once
// The game's executable: command line, engine set-up, main loop and console scripts.
namespace ih {
/// Runs the game; returns the process exit code (0 done, 1 could not start, 2 bad command line).
int run_app(int argc, char** argv);
}  // namespace ih
