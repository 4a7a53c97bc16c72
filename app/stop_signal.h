#pragma once
// SIGTERM and SIGINT as a request to end the run: a headless loop that polls it finishes its
// frame and quits the ordinary way, so preferences are committed and the run says how it went.
namespace ih {
/// Catches SIGTERM and SIGINT from now on (a second signal still ends the process at once).
void catch_stop_signals();
/// True once one of them arrived.
bool stop_signalled();
}  // namespace ih
