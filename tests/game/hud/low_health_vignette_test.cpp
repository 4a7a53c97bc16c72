// The low-health vignette: off while the player is healthy, darkening the edges more the
// lower his hit points run, and gone again once he heals.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/low_health_vignette.h"
#include "game/items/items_fixture.h"

namespace ih::test {
namespace {

class LowHealthVignetteTest : public ItemsTest {
 protected:
  LowHealthVignette* vignette = nullptr;

  void SetUp() override {
    ItemsTest::SetUp();
    build();
    Object& hud = engine.create_object("HudCanvas");
    hud.add_component<Canvas>();
    RectTransform::of(hud);
    vignette = &add_low_health_vignette(engine, hud.transform(), fps());
    start();
  }
  bool shown() { return vignette->picture->game_object().active_self(); }
  /// Hurts the player from where he stands down to `hp`.
  void hurt_to(float hp) {
    DamageInfo hit;
    hit.amount = (fps().hit_points() - hp) / FpsPlayer::damage_scale();
    fps().take_damage(hit);
    ASSERT_NEAR(fps().hit_points(), hp, 1e-3f);
  }
  float strength() { return vignette->picture->color.a; }
};

TEST_F(LowHealthVignetteTest, ItDarkensAsTheHitPointsRunLowAndLeavesWhenHealed) {
  run(0.5);
  EXPECT_FALSE(shown()) << "healthy: nothing drawn";
  hurt_to(30);
  run(1.5);
  ASSERT_TRUE(shown());
  const float hurt = strength();
  EXPECT_GT(hurt, 0.1f);
  hurt_to(8);
  run(1.5);
  EXPECT_GT(vignette->level(), 0.75f);
  EXPECT_GT(strength(), hurt) << "stronger the closer to death";
  fps().HealPlayer(100);
  run(2.0);
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace ih::test
