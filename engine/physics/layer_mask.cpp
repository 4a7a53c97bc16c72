#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/run_state.h"
#include "engine/log/log.h"

namespace ih {

namespace {

std::array<std::string, LayerMask::k_count>& names() {
  static std::array<std::string, LayerMask::k_count> table;
  return table;
}

void put_builtin_names() {
  auto& table = names();
  table.fill(std::string());
  table[0] = "Default";
  table[1] = "TransparentFX";
  table[k_ignore_raycast_layer] = "Ignore Raycast";
  table[4] = "Water";
  table[5] = "UI";
}

// The table is run-wide: a new engine starts from the built-in names again.
const RunState::Registrar k_registrar(&put_builtin_names, [](StateListing&) {});

bool& initialised() {
  static bool done = false;
  return done;
}

std::array<std::string, LayerMask::k_count>& table() {
  if (!initialised()) {
    initialised() = true;
    put_builtin_names();
  }
  return names();
}

}  // namespace

uint32_t LayerMask::get_mask(std::initializer_list<std::string_view> layer_names) {
  uint32_t mask = 0;
  for (std::string_view name : layer_names) {
    const int layer = name_to_layer(name);
    if (layer < 0) {
      Log::warning("LayerMask: no layer named \"" + std::string(name) + "\"");
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

int LayerMask::name_to_layer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& t = table();
  for (int i = 0; i < k_count; ++i) {
    if (t[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::layer_to_name(int layer) {
  if (layer < 0 || layer >= k_count) return {};
  return table()[static_cast<size_t>(layer)];
}

void LayerMask::set_layer_name(int layer, std::string name) {
  if (layer < 0 || layer >= k_count) {
    Log::error("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  table()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::reset_names() {
  initialised() = true;
  put_builtin_names();
}

}  // namespace ih
