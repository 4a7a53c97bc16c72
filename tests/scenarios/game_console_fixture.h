#pragma once
// The whole game on a fresh engine (data, sounds, scenes), driven through the console as a
// test script would drive it, with the kit's way to shoot an enemy dead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "engine/engine.h"
#include "game/audio/sound_bank.h"
#include "game/data/game_catalogs.h"
#include "game/kit/damage.h"
#include "game/kit/soldiers/soldier.h"
#include "scenes/scene_registry.h"

namespace ih::test {

class GameConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GameCatalogs::of(engine).load(IRONHOLLOW_SOURCE_DIR "/data"), "");
    SoundBank::of(engine).set_folder(IRONHOLLOW_SOURCE_DIR "/data/audio");
    register_game_scenes(engine);
  }

  std::string run(const std::string& line) { return console.execute(line); }
  /// An int preference ("int 10" read as 10).
  int pref(const std::string& key) { return std::stoi(run("prefs get " + key).substr(4)); }

  /// Kills an enemy through the kit's damage, as the player's shot would (also one still
  /// protected after his spawn).
  static void shoot_dead(Soldier& s) {
    s.CanGetDamage = true;
    DamageInfo shot;
    shot.amount = 100000.0f;
    shot.from_player = true;
    s.take_damage(shot);
  }
  /// Every enemy soldier alive now.
  std::vector<Soldier*> live_enemies() {
    std::vector<Soldier*> out;
    for (Soldier* s : engine.find_objects_of_type<Soldier>()) {
      if (!s->IsCompanion && !s->is_dead()) out.push_back(s);
    }
    return out;
  }

  Engine engine{EngineOptions::quiet()};
  Console console{engine};
};

}  // namespace ih::test
