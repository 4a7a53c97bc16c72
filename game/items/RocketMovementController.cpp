/*
 * Flies the rocket straight to a fixed point and, once there, damages the barrel component on its
 * own object if what it was aimed at qualifies. start() sets the removal timer, so update() does
 * not have to end the rocket.
 */
#include "game/items/RocketMovementController.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/move_towards.h"
#include "game/kit/weapons/explosive_barrel.h"

namespace ih {

void RocketMovementController::start() {
  Engine& engine = game_object().engine();
  if (target == Vec3(0, 0, 0)) engine.destroy(game_object());
  engine.destroy(game_object(), k_lifetime);
  transform().look_at(target);
}

bool RocketMovementController::explodes_on(const Object& hit) const {
  if (hit.compare_tag("Flesh") || hit.compare_tag("Dirt")) return true;
  // The hit object may be one part of a soldier, so the tag is looked for on the topmost ancestor.
  const Transform* top = &hit.transform();
  while (top->parent()) top = top->parent();
  return top->game_object().compare_tag("enemy_soldier");
}

void RocketMovementController::explode() {
  exploded_ = true;
  if (auto* mesh = get_component<MeshRenderer>()) mesh->set_enabled(false);
  if (Transform* first = transform().child(0)) first->game_object().set_active(false);
  if (auto* charge = get_component<ExplosiveBarrel>()) {
    charge->ApplyDamage(k_blast_damage);
  } else {
    Log::warning("RocketMovementController: no explosive object on the rocket; nothing blows up");
  }
}

void RocketMovementController::update() {
  Transform& t = transform();
  // Tested before the step, so the blast comes the frame after landing; exploded_ stops it
  // repeating until the timer runs out.
  if (!exploded_ && approximately_equal(t.position(), target)) {
    if (const Object* hit = target_object.get(); hit && explodes_on(*hit)) explode();
  }
  t.set_position(move_towards(t.position(), target, k_speed * Time::delta_time()));
}

}  // namespace ih
