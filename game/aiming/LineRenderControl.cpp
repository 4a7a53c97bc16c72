/*
 * Each update measures the distance to the target, puts the line's second point that far along
 * local z and turns the object to face the target.
 */
#include "game/aiming/LineRenderControl.h"

#include "engine/core/object.h"
#include "engine/render/line_renderer.h"

namespace ih {

void LineRenderControl::awake() { line_ = Ref<LineRenderer>(get_component<LineRenderer>()); }

void LineRenderControl::update() {
  if (!line_) line_ = Ref<LineRenderer>(get_component<LineRenderer>());
  Object* to = target.get();
  LineRenderer* line = line_.get();
  if (!to || !line) return;
  const float d = glm::length(to->transform().position() - transform().position());
  // The beam is drawn in the object's own space, along its forward axis.
  line->use_world_space = false;
  if (line->position_count() < 2) line->set_position_count(2);
  // A target 7 units away gives the end point (0, 0, 7) and a texture scale of 7.
  line->set_position(1, {0, 0, d});
  if (mat) {
    mat->texture_scale = {d, 1};
    if (line->shared_material() != mat) line->set_material(mat);
  }
  // At zero distance there is no direction to face.
  if (d > 0) transform().look_at(to->transform());
}

}  // namespace ih
