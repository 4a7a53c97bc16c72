#pragma once
// A fresh headless engine with the player standing on a plain floor (or a map of the test's
// choosing), for the player, motor and input tests.
#include <gtest/gtest.h>

#include <optional>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_input.h"
#include "game/kit/player/player_look.h"
#include "game/kit/player/player_motor.h"
#include "game/kit/player/player_prefab.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"
#include "tests/game_setup.h"

namespace ih::test {

inline EngineOptions quiet_engine() {
  return EngineOptions::quiet();
}

class PlayerTest : public ::testing::Test {
 protected:
  Engine engine{quiet_engine()};
  test::GameSetUp game_set_up{engine};

  /// A static box on the Environment layer.
  Object& box(const Vec3& centre, const Vec3& size, const char* name = "box") {
    Object& o = engine.create_object(name);
    o.set_layer(kit_layers::Environment);
    o.transform().set_position(centre);
    o.add_component<BoxCollider>().set_size(size);
    return o;
  }

  /// A floor with its top at y = 0, 80 m square.
  void floor() { box({0, -0.5f, 0}, {80, 1, 80}, "floor"); }

  /// Builds the player (no weapons) with its feet at `feet` and runs a frame so it starts.
  FpsPlayer& spawn(const Vec3& feet = {0, 0.02f, 0}) {
    root_ = &make_player(engine, feet);
    engine.step_frame();
    return player();
  }

  Object& root() { return *root_; }
  FpsPlayer& player() { return *root_->get_component_in_children<FpsPlayer>(true); }
  PlayerMotor& motor() { return *root_->get_component_in_children<PlayerMotor>(true); }
  PlayerInput& input() { return *root_->get_component_in_children<PlayerInput>(true); }
  PlayerLook& look() { return *root_->get_component_in_children<PlayerLook>(true); }
  CharacterController& capsule() { return *root_->get_component<CharacterController>(); }
  Vec3 feet() { return root_->transform().position(); }

  /// Holds an intent (presses count once) for `seconds` of frames.
  void drive(const PlayerIntent& intent, double seconds) {
    input().set_script(intent);
    engine.advance(seconds);
    input().set_script(std::nullopt);
  }

 private:
  Object* root_ = nullptr;
};

}  // namespace ih::test
