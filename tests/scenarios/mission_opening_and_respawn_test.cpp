// The campaign's first mission as the game builds it, with a player who stands still after
// START: what he sees first, how long he lasts, and that a mission with lives never stalls
// after a respawn. Driven through the console; the view is checked with the world's rays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/console.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/mission/GameManager.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

/// Mission 1 of the campaign on its own scene, seeded, started from its start panel.
class IdleMission {
 public:
  IdleMission(uint32_t seed, int lives) : engine_(seeded(seed)), console_(engine_) {
    EXPECT_TRUE(test::set_up_game(engine_));
    run("prefs set int PlayerLives " + std::to_string(lives));
    GameManager::level_no = 1;
    EXPECT_EQ(run("load 1"), "ok");
    EXPECT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
    run("frames 1");
  }

  std::string run(const std::string& line) { return console_.execute(line); }
  Engine& engine() { return engine_; }
  FpsPlayer& player() { return *engine_.find_object_of_type<FpsPlayer>(); }
  int player_killed() {
    const std::string line = run("state GameManager.player_killed");
    return std::stoi(line.substr(line.rfind(' ') + 1));
  }

  /// Runs until `done` holds or `seconds` of game time have passed; true when it held.
  template <class Done>
  bool run_until(double seconds, Done done) {
    const double until = engine_.time().time() + seconds;
    while (engine_.time().time() < until) {
      engine_.step_frame();
      if (done()) return true;
    }
    return false;
  }

 private:
  static EngineOptions seeded(uint32_t seed) {
    EngineOptions options = EngineOptions::quiet();
    options.seed = seed;
    return options;
  }
  Engine engine_;
  Console console_;
};

/// How far the view runs from `eye` along the horizontal at `yaw` degrees before a wall.
float open_ahead(const Vec3& eye, float yaw, float limit) {
  const float r = glm::radians(yaw);
  RaycastHit hit;
  if (!Physics::raycast(eye, Vec3(std::sin(r), 0, std::cos(r)), hit, limit, kit_layers::k_sight_blockers)) return limit;
  return hit.distance;
}

// Seeds 13 and 23 opened on a wall filling the view and 22 lost an idle player within ten
// seconds; the others are a spread of starts on every map.
constexpr uint32_t k_seeds[] = {1, 2, 3, 5, 8, 13, 21, 22, 23, 34};

TEST(MissionOpeningTest, ThePlayerStartsFacingOpenGroundTowardTheFight) {
  for (uint32_t seed : k_seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    IdleMission mission(seed, 1);
    const Camera* camera = mission.player().camera.get();
    ASSERT_NE(camera, nullptr);
    const Vec3 eye = camera->transform().position();
    const Vec3 forward = camera->transform().forward();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    for (float off : {-20.0f, 0.0f, 20.0f}) {
      EXPECT_GE(open_ahead(eye, yaw + off, 8.0f), 8.0f) << "a wall " << off << " degrees off the middle of the view";
    }
    // The nearest soldier of the first wave is before him rather than behind his back.
    float nearest = 1e9f;
    float bearing = 0.0f;
    for (Soldier* s : mission.engine().find_objects_of_type<Soldier>()) {
      const Vec3 to = s->feet_position() - eye;
      const float d = std::hypot(to.x, to.z);
      if (d >= nearest) continue;
      nearest = d;
      bearing = glm::degrees(std::atan2(to.x, to.z)) - yaw;
    }
    ASSERT_LT(nearest, 1e9f);
    bearing = std::remainder(bearing, 360.0f);
    EXPECT_LT(std::fabs(bearing), 100.0f) << "the first wave comes from behind";
  }
}

TEST(MissionOpeningTest, AnIdlePlayerLastsTheFirstSecondsButIsKilledInTheEnd) {
  for (uint32_t seed : k_seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    IdleMission mission(seed, 1);
    FpsPlayer& player = mission.player();
    EXPECT_FALSE(mission.run_until(10.0, [&] { return player.is_dead(); })) << "dead within ten seconds of START";
    EXPECT_TRUE(mission.run_until(170.0, [&] { return player.is_dead(); })) << "standing still is not a way to win";
  }
}

TEST(CampaignRespawnTest, AfterEachRespawnTheSoldiersComeForThePlayerAgain) {
  // 5489 is the seed whose respawn put the player out of every soldier's sight for good.
  for (uint32_t seed : {5489u, 7u, 42u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    IdleMission mission(seed, 3);
    FpsPlayer& player = mission.player();
    for (int respawn = 1; respawn <= 2; ++respawn) {
      ASSERT_TRUE(mission.run_until(240.0, [&] { return mission.player_killed() == respawn; }))
          << "respawn " << respawn << " never came";
      ASSERT_TRUE(mission.run_until(5.0, [&] { return !player.is_dead(); }));
      for (Soldier* s : mission.engine().find_objects_of_type<Soldier>()) {
        if (s->is_dead()) continue;
        EXPECT_TRUE(s->get_component<SoldierAI>()->IsAllowToAttack) << "after respawn " << respawn;
      }
      const float full = player.hit_points();
      EXPECT_TRUE(mission.run_until(240.0, [&] { return player.hit_points() < full; }))
          << "nobody attacked the player after respawn " << respawn;
    }
    // The third death ends the mission.
    EXPECT_TRUE(mission.run_until(240.0, [&] { return player.is_dead(); }));
    EXPECT_EQ(mission.player_killed(), 2);
  }
}

}  // namespace
}  // namespace ih
