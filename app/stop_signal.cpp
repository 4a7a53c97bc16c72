#include "app/stop_signal.h"

#include <csignal>

namespace ih {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void on_stop_signal(int signal_number) {
  g_stop = 1;
  // A run that does not come round to polling can still be ended by a second signal.
  std::signal(signal_number, SIG_DFL);
}

}  // namespace

void catch_stop_signals() {
  std::signal(SIGTERM, on_stop_signal);
  std::signal(SIGINT, on_stop_signal);
}

bool stop_signalled() { return g_stop != 0; }

}  // namespace ih
