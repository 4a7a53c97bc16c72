// The radar: where characters show relative to the player's heading, their colours, the rim
// for those out of range, the roster kept up to date, and no radar in team deathmatch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/aiming/RadarHandler.h"
#include "game/aiming/RadarOverlay.h"
#include "game/aiming/hud_widgets.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/mission/GameManager.h"

namespace ih::test {
namespace {

class RadarTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  Object* player = nullptr;
  Object* hud = nullptr;
  RadarOverlay* radar = nullptr;
  float rim = 0;

  void SetUp() override {
    Object& p = engine.create_object("Player");
    p.set_tag("Player");
    player = &p;
    hud = &engine.create_object("HudCanvas");
    hud->set_tag("HudCanvas");
    hud->add_component<Canvas>();
    RectTransform::of(*hud);
    RadarWidget w = build_radar(engine, hud->transform());
    radar = &w.overlay;
    radar->range = 50.0f;
    rim = radar->effective_rim_radius();
  }

  Soldier& soldier(const Vec3& at, bool companion = false) {
    SoldierSettings s;
    s.position = at;
    s.is_companion = companion;
    s.allow_to_attack = false;
    return *make_soldier(engine, s).get_component<Soldier>();
  }

  void frames(int n) { engine.run_frames(n); }

  /// The blip nearest to an expected radar point, or a far-away one when none is shown.
  RadarOverlay::Blip nearest(Vec2 expected) const {
    RadarOverlay::Blip best{{1e9f, 1e9f}, false};
    for (const auto& b : radar->blips()) {
      if (glm::length(b.position - expected) < glm::length(best.position - expected)) best = b;
    }
    return best;
  }
};

TEST_F(RadarTest, HandlerOnTheHudCanvasHoldsTheRadar) {
  RadarHandler* handler = hud->get_component<RadarHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->Radar.get(), &radar->game_object());
}

TEST_F(RadarTest, CharactersShowRelativeToThePlayersHeading) {
  soldier({25, 0, 0});                 // half the range to the right
  soldier({0, 0, 10}, true);           // a companion ahead
  soldier({0, 0, -500});               // far behind: on the rim
  frames(2);
  const float per_metre = rim / 50.0f;
  ASSERT_EQ(radar->blips().size(), 3u);
  auto right = nearest({25 * per_metre, 0});
  EXPECT_NEAR(right.position.x, 25 * per_metre, 1e-3f);
  EXPECT_NEAR(right.position.y, 0, 1e-3f);
  EXPECT_FALSE(right.companion);
  auto ahead = nearest({0, 10 * per_metre});
  EXPECT_NEAR(ahead.position.y, 10 * per_metre, 1e-3f);
  EXPECT_TRUE(ahead.companion);
  auto behind = nearest({0, -rim});
  EXPECT_NEAR(behind.position.y, -rim, 1e-3f);

  // Turned to face +X, the soldier on the right is now straight ahead and the companion to the left.
  player->transform().set_euler_angles({0, 90, 0});
  frames(1);
  EXPECT_NEAR(nearest({0, 25 * per_metre}).position.y, 25 * per_metre, 1e-3f);
  EXPECT_NEAR(nearest({-10 * per_metre, 0}).position.x, -10 * per_metre, 1e-3f);
}

TEST_F(RadarTest, RosterFollowsDeathsAndNewArrivals) {
  Soldier& first = soldier({10, 0, 0});
  frames(2);
  ASSERT_EQ(radar->blips().size(), 1u);
  first.apply_damage(10000.0f);
  frames(1);
  EXPECT_TRUE(radar->blips().empty()) << "a dead soldier leaves the radar at once";
  soldier({-10, 0, 0});
  frames(radar->refresh_frames + 1);
  ASSERT_EQ(radar->blips().size(), 1u);
  EXPECT_LT(radar->blips()[0].position.x, 0.0f);
}

TEST_F(RadarTest, TeamDeathmatchShowsNoRadar) {
  GameManager::ModeNum = 1;
  soldier({10, 0, 0});
  frames(2);
  EXPECT_TRUE(radar->blips().empty());
  EXPECT_FALSE(radar->content->active_self());
  GameManager::ModeNum = 0;
  frames(radar->refresh_frames + 1);
  EXPECT_TRUE(radar->content->active_self());
  EXPECT_EQ(radar->blips().size(), 1u);
}

}  // namespace
}  // namespace ih::test
