/*
 * Keeps a fixed table of layer names and finds names in it by linear search. A mask is computed
 * from the table at the moment of the call, so renaming a layer later does not change masks
 * already built.
 */
#include "engine/physics/layer_names.h"

namespace ih {

LayerNames::LayerNames(Engine& engine) : log_(engine.log()) {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[k_ignore_raycast_layer] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

uint32_t LayerNames::mask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int index = layer(name);
    if (index < 0) {
      log_.write(LogLevel::Warning, "LayerMask: no layer named \"" + std::string(name) + "\"");
      continue;
    }
    // With the starting names, "Default" and "UI" give 1 | 32 = 33.
    mask |= 1u << index;
  }
  return mask;
}

int LayerNames::layer(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < LayerMask::k_count; ++i) {
    if (names_[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerNames::name(int layer) const {
  if (layer < 0 || layer >= LayerMask::k_count) return {};
  return names_[static_cast<size_t>(layer)];
}

void LayerNames::set(int layer, std::string name) {
  if (layer < 0 || layer >= LayerMask::k_count) {
    log_.write(LogLevel::Error, "LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  names_[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace ih
