/*
 * Steps the missile each frame towards where its target stands now; on the frame it arrives it
 * kills the Soldier there, credits the launching aircraft and destroys itself.
 */
#include "game/items/MissileMovement.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/items/air_strike_movement.h"
#include "game/items/move_towards.h"
#include "game/kit/soldiers/soldier.h"

namespace ih {

void MissileMovement::update() {
  Object* target = MyDestObj.get();
  if (!target) return;
  Transform& t = transform();
  const Vec3 goal = target->transform().position();
  const Vec3 from = t.position();
  const Vec3 to = move_towards(from, goal, k_speed * Time::delta_time());
  // The nose follows the flight (the target may move); spawned facing the aircraft's way.
  if (!approximately_equal(to, from)) t.set_rotation(look_rotation(to - from));
  t.set_position(to);
  if (!approximately_equal(to, goal)) return;
  if (Soldier* character = target->get_component<Soldier>()) {
    // Compared before and after the hit, so a soldier reached by two missiles is credited once,
    // and one who survives not at all.
    const bool was_alive = !character->is_dead();
    character->DieWithAirStrike();
    if (was_alive && character->is_dead()) {
      if (air_strike_movement* aircraft = launcher.get()) aircraft->count_kill();
    }
  }
  game_object().engine().destroy(game_object());
}

}  // namespace ih
