/*
 * Resets run-wide fields through a table of function pointers and collects their printable values
 * from the same table.
 */
#include "engine/core/run_state.h"

#include <cstdio>

namespace ih {

void RunState::install(std::vector<RunStateHolder> holders) {
  holders_ = std::move(holders);
  for (const RunStateHolder& holder : holders_) {
    if (holder.reset) holder.reset();
  }
}

StateListing RunState::list(Engine& engine) const {
  StateListing out;
  for (const RunStateHolder& holder : holders_) {
    if (holder.list) holder.list(engine, out);
  }
  return out;
}

std::string state_value(bool v) { return v ? "true" : "false"; }
std::string state_value(int v) { return std::to_string(v); }
std::string state_value(float v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros, so 2.5f prints as 2.5 and 3.0f as 3.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string state_value(const std::string& v) { return v; }

}  // namespace ih
