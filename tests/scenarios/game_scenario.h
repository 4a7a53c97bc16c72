#pragma once
// The set-up a scenario test shares: a fresh engine with the shipped data, sounds and scenes,
// driven through the console as a test script would drive it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/console.h"
#include "engine/engine.h"
#include "game/audio/sound_bank.h"
#include "game/data/game_catalogs.h"
#include "game/kit/damage.h"
#include "game/kit/soldiers/soldier.h"
#include "scenes/scene_registry.h"

namespace ih {

class GameScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GameCatalogs::of(engine).load(IRONHOLLOW_SOURCE_DIR "/data"), "");
    SoundBank::of(engine).set_folder(IRONHOLLOW_SOURCE_DIR "/data/audio");
    register_game_scenes(engine);
  }

  /// One console line and its answer.
  std::string run(const std::string& line) { return console.execute(line); }

  /// Runs frames until `done` holds (at most `limit`); whether it does.
  bool frames_until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) engine.step_frame();
    return done();
  }
  bool frames_until_scene(const std::string& name) {
    return frames_until([&] { return engine.scenes().active_scene_name() == name; });
  }

  /// Kills every live enemy soldier through the kit's damage, as the player's shots would;
  /// how many fell.
  int kill_live_enemies() {
    int killed = 0;
    for (Soldier* s : engine.find_objects_of_type<Soldier>()) {
      if (s->IsCompanion || s->is_dead()) continue;
      DamageInfo shot;
      shot.amount = 10000.0f;
      shot.from_player = true;
      s->take_damage(shot);
      ++killed;
    }
    return killed;
  }

  Engine engine{EngineOptions::quiet()};
  Console console{engine};
};

}  // namespace ih
