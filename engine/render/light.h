#pragma once
// Light: a light source in the world. The renderer lights the scene with the first active
// directional light it finds (the sun or the moon, shining along its object's forward +Z
// axis) and with the point lights nearest the camera (lamps), each fading to nothing at
// its range.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class Engine;

enum class LightType { Directional, Point };

class Light : public Component {
  IH_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.957f, 0.839f, 1.0f};
  float intensity = 1.0f;
  /// Point lights: metres from the light at which it has faded out.
  float range = 10.0f;
  /// Directional lights: whether things cast shadows from it (where the quality level draws
  /// shadows at all).
  bool shadows = false;

  /// Direction the light travels in world space (its object's forward).
  Vec3 direction() const;
  /// The first active, enabled directional light of the engine, or null.
  static Light* main(Engine& engine);
  /// Every active, enabled point light of the engine.
  static std::vector<Light*> point_lights(Engine& engine);
};

}  // namespace ih
