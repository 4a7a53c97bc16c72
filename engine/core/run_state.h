#pragma once
// Run-wide state: static fields that live for the whole run and across scene loads. The game
// hands its engine one ordered table of the holders of such fields; installing the table puts
// every holder back to its start values (a fresh engine is a fresh run), and the console's
// `state` lists the fields in the table's order.
#include <string>
#include <utility>
#include <vector>

namespace ih {

class Engine;

using StateListing = std::vector<std::pair<std::string, std::string>>;

/// One holder of run-wide fields.
struct RunStateHolder {
  /// Puts its fields back to their start values; null when it has nothing to put back.
  void (*reset)();
  /// Adds "Holder.field" and the value for each field; null when it lists nothing.
  void (*list)(Engine&, StateListing&);
};

class RunState {
 public:
  /// Takes the holders in listing order and resets each.
  void install(std::vector<RunStateHolder> holders);
  /// Every field of every holder, in table order.
  StateListing list(Engine& engine) const;

 private:
  std::vector<RunStateHolder> holders_;
};

/// Formats a field value as the console prints it.
std::string state_value(bool v);
std::string state_value(int v);
std::string state_value(float v);
std::string state_value(const std::string& v);

}  // namespace ih
