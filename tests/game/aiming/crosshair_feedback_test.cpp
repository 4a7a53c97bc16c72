// What the crosshair tells the player: its bars open with the weapon's spread and close in
// over an enemy, and its hit marker flashes on a hit and differently on a kill.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/aiming/crosshair_shape.h"
#include "game/aiming/hit_marker.h"
#include "game/aiming/hud_widgets.h"
#include "game/kit/kit_events.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/kit/weapons/weapons_fixture.h"

namespace ih::test {
namespace {

// Puts a player with a drawn pistol in front of soldiers and reads two parts of the crosshair
// widget: the gap between its bars and the marker it shows. The fixture lays a floor, makes the
// player and builds the widget on a canvas of its own. Each test then fires or places a soldier,
// lets frames pass and compares the widget with its earlier or expected state.
class CrosshairFeedbackTest : public WeaponsTest {
 protected:
  HitMarker* marker = nullptr;
  CrosshairShape* shape = nullptr;

  void SetUp() override {
    wall({0, -0.05f, 0}, {40, 1, 40}, kit_layers::Environment, "floor");
    make_holder();
    player->set_tag("Player");
    Object& hud = engine.create_object("HudCanvas");
    hud.add_component<Canvas>();
    RectTransform::of(hud);
    // The struct is a local, yet the two addresses taken from it may outlive this call: its
    // members are references, since const members held by value would not convert to these
    // non-const pointers.
    const CrosshairWidget cross = build_crosshair(engine, hud.transform(), *player);
    marker = &cross.hit_marker;
    shape = &cross.shape;
  }

  /// A soldier ten metres ahead with its chest in the crosshair, not fighting back.
  Soldier& ahead(bool companion = false, float hit_points = 100.0f) {
    SoldierSettings s;
    // Sets the height from the chest rather than the feet, so the chest is at y = 1.6 whatever
    // k_chest_height is.
    s.position = {0, 1.6f - Soldier::k_chest_height, 10};
    s.yaw = 180;
    s.is_companion = companion;
    s.allow_to_attack = false;
    s.hit_points = hit_points;
    Object& o = make_soldier(engine, s);
    o.get_component<SoldierAI>()->set_enabled(false);
    return *o.get_component<Soldier>();
  }

};

TEST_F(CrosshairFeedbackTest, TheBarsOpenWithEachShotAndCloseAgain) {
  start_and_draw();
  run(0.3);
  ASSERT_EQ(shape->style(), CrosshairStyle::Cross) << "the cross is the crosshair a new player sees";
  // Read after the draw has had 0.3 s to settle, so the resting gap is what the later values are
  // compared with.
  const float steady = shape->gap();
  ASSERT_TRUE(current().Fire());
  engine.step_frame();
  engine.step_frame();
  EXPECT_GT(shape->gap(), steady + 3.0f) << "the shot opens the cone and the bars with it";
  run(2.0);
  EXPECT_NEAR(shape->gap(), steady, 0.5f);
}

TEST_F(CrosshairFeedbackTest, OverAnEnemyTheBarsCloseIn) {
  start_and_draw();
  run(0.3);
  const float clear = shape->gap();
  // The soldier arrives only after the clear view was measured, so the same crosshair is compared
  // with itself.
  ahead();
  run(0.3);
  EXPECT_LT(shape->gap(), clear - 2.0f);
}

TEST_F(CrosshairFeedbackTest, AHitFlashesTheMarkerAndAKillShowsTheKillMarker) {
  Soldier& enemy = ahead(false, 100.0f);
  start_and_draw();
  EXPECT_EQ(marker->showing(), HitMarker::Showing::Nothing);
  ASSERT_TRUE(current().Fire());
  engine.step_frame();
  ASSERT_FALSE(enemy.is_dead()) << "the pistol needs a few hits";
  EXPECT_EQ(marker->showing(), HitMarker::Showing::Hit);
  run(0.5);
  EXPECT_EQ(marker->showing(), HitMarker::Showing::Nothing) << "a hit's marker is brief";
  // Ten shots are only a bound against an endless loop. The last run(0.3) follows the killing
  // shot, so the kill marker must still be up 0.3 s later.
  for (int i = 0; i < 10 && !enemy.is_dead(); ++i) {
    current().Fire();
    run(0.3);
  }
  ASSERT_TRUE(enemy.is_dead());
  EXPECT_EQ(marker->showing(), HitMarker::Showing::Kill);
}

TEST_F(CrosshairFeedbackTest, HitsOnACompanionOrByOthersShowNoMarker) {
  ahead(true);
  start_and_draw();
  ASSERT_TRUE(current().Fire());
  engine.step_frame();
  EXPECT_EQ(marker->showing(), HitMarker::Showing::Nothing) << "the player cannot hurt a companion";

  // Someone else's hit on an enemy is not the player's.
  Soldier& enemy = ahead();
  // from_player is left at its default, and no weapon is fired, so nothing ties this hit to the
  // player.
  DamageInfo hit;
  hit.amount = 10;
  hit.point = enemy.chest_position();
  enemy.take_damage(hit);
  EXPECT_EQ(marker->showing(), HitMarker::Showing::Nothing);
}

}  // namespace
}  // namespace ih::test
