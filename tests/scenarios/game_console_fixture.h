#pragma once
// The whole game on a fresh engine (data, sounds, scenes), driven through the console as a
// test script would drive it, with the kit's way to shoot an enemy dead.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/local_ads.h"
#include "engine/engine.h"
#include "game/kit/damage.h"
#include "game/kit/soldiers/soldier.h"
#include "tests/game_setup.h"

namespace ih::test {

class GameConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(set_up_game(engine)); }

  std::string run(const std::string& line) { return console.execute(line); }
  /// An int preference ("int 10" read as 10).
  int pref(const std::string& key) { return std::stoi(run("prefs get " + key).substr(4)); }

  /// Runs frames until `done` holds (at most `limit`); whether it does.
  bool frames_until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) engine.step_frame();
    return done();
  }
  bool frames_until_scene(const std::string& name, int limit = 600) {
    return frames_until([&] { return engine.scenes().active_scene_name() == name; }, limit);
  }

  /// The local ad network installed, boot with consent given, the main menu open and the
  /// network's placements loaded.
  void boot_to_menu_with_ads() {
    install_local_ad_network(engine, false);
    ASSERT_TRUE(engine.scenes().load_scene_now("boot"));
    engine.run_frames(3);
    ASSERT_EQ(run("send type:preloadingscene yes_consent bool false"), "ok");
    ASSERT_TRUE(frames_until_scene("main_menu"));
    run("advance 3");  // the network's placements load
  }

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

  /// Kills every live enemy soldier through the kit's damage; how many fell.
  int kill_live_enemies() {
    const std::vector<Soldier*> enemies = live_enemies();
    for (Soldier* s : enemies) shoot_dead(*s);
    return static_cast<int>(enemies.size());
  }

  Engine engine{EngineOptions::quiet()};
  Console console{engine};
};

}  // namespace ih::test
