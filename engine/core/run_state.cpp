#include "engine/core/run_state.h"

#include <cstdio>

namespace ih {

namespace {
struct Entry {
  RunState::ResetFn reset;
  RunState::ListFn list;
};
std::vector<Entry>& entries() {
  static std::vector<Entry> all;
  return all;
}
}  // namespace

RunState::Registrar::Registrar(ResetFn reset, ListFn list) { entries().push_back({reset, list}); }

void RunState::reset_all() {
  for (const Entry& e : entries()) {
    if (e.reset) e.reset();
  }
}

StateListing RunState::list_all() {
  StateListing out;
  for (const Entry& e : entries()) e.list(out);
  return out;
}

std::string state_value(bool v) { return v ? "true" : "false"; }
std::string state_value(int v) { return std::to_string(v); }
std::string state_value(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string state_value(const std::string& v) { return v; }

}  // namespace ih
