/*
 * Creates shared materials and moves opaque ones to blending when they lose opacity.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cmath>

namespace ih {

void Material::set_alpha(float a) {
  // NaN would pass through clamp, so it becomes fully opaque.
  color.a = std::isnan(a) ? 1.0f : std::clamp(a, 0.0f, 1.0f);
  if (color.a < 1.0f && blend == MaterialBlend::Opaque) blend = MaterialBlend::Transparent;
}

MaterialRef Material::make(std::string name, Color color) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  return m;
}

}  // namespace ih
