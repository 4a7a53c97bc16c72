/*
 * Tracks through one flag whether the held material may be changed in place, so material() copies
 * a shared one only once per assignment.
 */
#include "engine/render/renderer.h"

namespace ih {

void Renderer::set_shared_material(MaterialRef material) {
  material_ = std::move(material);
  owns_material_ = false;
}

void Renderer::set_material(MaterialRef material) {
  material_ = std::move(material);
  // Null leaves nothing to own; material() then makes one.
  owns_material_ = material_ != nullptr;
}

Material& Renderer::material() {
  if (!material_) {
    material_ = std::make_shared<Material>();
    owns_material_ = true;
  } else if (!owns_material_) {
    material_ = std::make_shared<Material>(*material_);
    material_->name += " (Instance)";
    owns_material_ = true;
  }
  return *material_;
}

}  // namespace ih
