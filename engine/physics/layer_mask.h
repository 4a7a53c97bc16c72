#pragma once
// LayerMask: the bit masks queries filter with (bit i is layer i), and static functions over
// the current engine's layer names (LayerNames).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ih {

/// Every layer.
inline constexpr uint32_t k_all_layers = 0xffffffffu;
/// The layer ray casts skip unless asked for by mask.
inline constexpr int k_ignore_raycast_layer = 2;
/// What queries use when no mask is given: everything but "Ignore Raycast".
inline constexpr uint32_t k_default_raycast_layers = k_all_layers & ~(1u << k_ignore_raycast_layer);

struct LayerMask {
  static constexpr int k_count = 32;

  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t mask) : value(mask) {}
  constexpr operator uint32_t() const { return value; }

  /// Mask of the named layers; unknown names are logged and left out.
  static uint32_t get_mask(std::initializer_list<std::string_view> names);
  /// Layer index of a name, or -1.
  static int name_to_layer(std::string_view name);
  /// Name of a layer ("" when unnamed or out of range).
  static std::string layer_to_name(int layer);
  /// Names a layer (0..31); an empty name clears it.
  static void set_layer_name(int layer, std::string name);
};

}  // namespace ih
