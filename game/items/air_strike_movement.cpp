#include "game/items/air_strike_movement.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/hud/InGameGUI.h"
#include "game/items/MissileMovement.h"
#include "game/items/move_towards.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"

namespace ih {

void air_strike_movement::bind(MessageTable& t) {
  t.on("ThrowMissilesOnEnemies", &air_strike_movement::ThrowMissilesOnEnemies);
  t.on("DistroyIt", &air_strike_movement::DistroyIt);
}

void air_strike_movement::start() {
  Engine& engine = game_object().engine();
  if (!gui_script) gui_script = engine.find_object_of_type<InGameGUI>();
  Object* dest = MyDestPos.get();
  if (!dest) {
    Log::warning("air_strike_movement: no destination; the aircraft stays grounded");
    invoke("DistroyIt", k_idle_lifetime);
    return;
  }
  if (Camera* cam = Camera::main(engine)) {
    // Our maps are drawn far beyond 80 units, so the view goes back to what it was; while
    // another aircraft is out, that one knows.
    home_far_clip = cam->far_clip_plane;
    if (home_far_clip == k_far_clip_out) {
      for (air_strike_movement* other : engine.find_objects_of_type<air_strike_movement>()) {
        if (other != this) home_far_clip = other->home_far_clip;
      }
    }
    cam->far_clip_plane = k_far_clip_out;
    widened_view_ = true;
  }
  DestPos = dest->transform().position();
  if (engine.find_with_tag("Player")) {
    can_move = true;
    invoke("DistroyIt", k_lifetime);
  } else {
    Log::warning("air_strike_movement: no player; the aircraft stays grounded");
    invoke("DistroyIt", k_idle_lifetime);
  }
}

void air_strike_movement::update() {
  if (!can_move) return;
  Transform& t = transform();
  t.set_position(move_towards(t.position(), DestPos, k_speed * Time::delta_time()));
  if (!ThrowMissilesCalled) {
    ThrowMissilesCalled = true;
    start_routine(ThrowMissilesOnEnemies());
  }
}

Routine air_strike_movement::ThrowMissilesOnEnemies() {
  co_await next_frame();
  if (!MissileToThrow) {
    Log::error("air_strike_movement: no missile template; nothing is launched");
    co_return;
  }
  const Transform& from = MissileSpawnPos ? MissileSpawnPos->transform() : transform();
  const Vec3 position = from.position();
  const Quat rotation = from.rotation();
  // The list is taken before the first missile is made, so new objects never disturb it.
  const std::vector<Soldier*> characters = game_object().engine().find_objects_of_type<Soldier>();
  for (Soldier* character : characters) {
    const SoldierAI* ai = character->get_component<SoldierAI>();
    if (!ai || !ai->enabled() || character->IsCompanion) continue;
    Object* missile = MissileToThrow.instantiate(position, rotation);
    auto* homing = missile ? missile->get_component<MissileMovement>() : nullptr;
    if (!homing) {
      Log::error("air_strike_movement: the missile template has no MissileMovement");
      co_return;
    }
    homing->MyDestObj = character->game_object();
    homing->launcher = this;
    ++missiles_launched;
  }
}

void air_strike_movement::DistroyIt() {
  Engine& engine = game_object().engine();
  if (widened_view_ && engine.find_objects_with_tag("Heli").size() <= 1) {
    if (Camera* cam = Camera::main(engine)) cam->far_clip_plane = home_far_clip;
  }
  // A kill re-arms the button through the blast; a strike that killed nobody must do it here
  // or the paid button would stay locked for the rest of the mission.
  if (kills == 0) {
    if (InGameGUI* gui = gui_script.get()) gui->AirStrikePressed = false;
  }
  engine.destroy(game_object());
}

}  // namespace ih
