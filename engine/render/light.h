#pragma once
// Light: a light source in the world. The renderer lights the scene with the first active
// directional light it finds; it shines along its object's forward (+Z) axis.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class Engine;

enum class LightType { Directional };

class Light : public Component {
  IH_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.957f, 0.839f, 1.0f};
  float intensity = 1.0f;

  /// Direction the light travels in world space (its object's forward).
  Vec3 direction() const;
  /// The first active, enabled directional light of the engine, or null.
  static Light* main(Engine& engine);
};

}  // namespace ih
