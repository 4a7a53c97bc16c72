/*
 * Every late_update looks for an enabled camera on other objects with the same tag, and keeps its
 * own camera on only while there is none.
 */
#include "game/kit/player/stand_in_camera.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/camera.h"

namespace ih {

void StandInCamera::late_update() {
  Camera* own = game_object().get_component<Camera>();
  if (!own) return;
  bool other_active = false;
  for (Object* o : game_object().engine().find_objects_with_tag(game_object().tag())) {
    if (o == &game_object()) continue;
    for (Camera* c : o->get_components<Camera>()) other_active = other_active || c->enabled();
  }
  own->set_enabled(!other_active);
}

}  // namespace ih
