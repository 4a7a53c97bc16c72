#pragma once
// Renderer: base of the components that draw something in the world. It holds the material,
// shared with other renderers until game code asks for this renderer's own copy.
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace ih {

class Renderer : public Component {
 public:
  /// The material as assigned, possibly shared with other renderers.
  const MaterialRef& shared_material() const { return material_; }
  void set_shared_material(MaterialRef material);
  /// This renderer's own material: the shared one is copied on first use so changes stay
  /// local. With none assigned a plain white one is made.
  Material& material();
  /// Assigns a material that this renderer then treats as its own.
  void set_material(MaterialRef material);

 private:
  MaterialRef material_;
  bool owns_material_ = false;
};

}  // namespace ih
