#pragma once
// Run-wide state: static fields that live for the whole run and across scene loads. Each
// holder registers how to reset itself (every new engine starts from the start values) and
// how to list its fields (the console's `state`).
#include <string>
#include <utility>
#include <vector>

namespace ih {

using StateListing = std::vector<std::pair<std::string, std::string>>;

class RunState {
 public:
  using ResetFn = void (*)();
  using ListFn = void (*)(StateListing&);

  /// Declared at namespace scope beside the statics it resets.
  struct Registrar {
    Registrar(ResetFn reset, ListFn list);
  };

  static void reset_all();
  static StateListing list_all();
};

/// Formats a field value as the console prints it.
std::string state_value(bool v);
std::string state_value(int v);
std::string state_value(float v);
std::string state_value(const std::string& v);

}  // namespace ih
