/*
 * Finds lights by scanning the engine's objects on every call; nothing is cached, so a light that
 * was just switched on or off counts at once.
 */
#include "engine/render/light.h"

#include "engine/engine.h"

namespace ih {

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::main(Engine& engine) {
  for (Light* light : engine.find_objects_of_type<Light>()) {
    if (light->enabled() && light->type == LightType::Directional) return light;
  }
  return nullptr;
}

std::vector<Light*> Light::point_lights(Engine& engine) {
  std::vector<Light*> out;
  for (Light* light : engine.find_objects_of_type<Light>()) {
    if (light->enabled() && light->type == LightType::Point) out.push_back(light);
  }
  return out;
}

}  // namespace ih
