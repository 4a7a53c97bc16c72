#pragma once
// LayerNames: one engine's names of its 32 object layers, starting with the built-in ones;
// the game adds its own. LayerMask's static functions read the current engine's table.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/physics/layer_mask.h"

namespace ih {

class LayerNames : public EngineService {
 public:
  explicit LayerNames(Engine& engine);
  static LayerNames& of(Engine& engine) { return engine.service<LayerNames>(); }

  /// Mask of the named layers; unknown names are logged and left out.
  uint32_t mask(std::initializer_list<std::string_view> names) const;
  /// Layer index of a name, or -1.
  int layer(std::string_view name) const;
  /// Name of a layer ("" when unnamed or out of range).
  std::string name(int layer) const;
  /// Names a layer (0..31); an empty name clears it.
  void set(int layer, std::string name);

 private:
  Log& log_;
  std::array<std::string, LayerMask::k_count> names_;
};

}  // namespace ih
