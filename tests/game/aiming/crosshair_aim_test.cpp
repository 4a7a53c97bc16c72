// The crosshair's look through the screen centre: its colour over enemies and companions and
// the auto-shoot it may trigger, with the shipped weapons.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/aiming/MakeCrossHairRed.h"
#include "game/aiming/hud_widgets.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/kit/weapons/weapons_fixture.h"

namespace ih::test {
namespace {

enum class Target { None, Enemy, Companion };

// A target and weapon with the expected result. Colour and shots are listed separately because a
// red crosshair does not always lead to firing.
struct AimCase {
  const char* name;
  Target target;
  bool grenade;
  bool auto_shoot;
  Color expected_colour;
  bool expect_shots;
};

// Builds a whole scene per case: floor, armed player, HUD and at most one soldier in the line of
// sight.
class CrosshairAimTest : public WeaponsTest, public ::testing::WithParamInterface<AimCase> {
 protected:
  Image* crosshair = nullptr;
  MakeCrossHairRed* aim = nullptr;

  /// A target that stays where it was put (no patrols).
  static void hold_still(Object& soldier) { soldier.get_component<SoldierAI>()->set_enabled(false); }

  /// Ground under the soldiers, its top where their feet stand.
  void floor() { wall({0, -0.05f, 0}, {40, 1, 40}, kit_layers::Environment, "floor"); }

  void build(const AimCase& c) {
    floor();
    make_holder();
    player->set_tag("Player");
    Object& hud = engine.create_object("HudCanvas");
    hud.add_component<Canvas>();
    RectTransform::of(hud);
    crosshair = &hud.add_component<Image>();
    // The alpha differs from 1 on purpose, so that a colour change that overwrote it would be
    // noticed.
    crosshair->color = {1, 1, 1, 0.9f};
    aim = &add_crosshair_aim(*player, *crosshair);
    aim->IsAutoShootAllowed = c.auto_shoot;
    if (c.target != Target::None) {
      SoldierSettings s;
      // Chest at the camera's height, ten metres straight ahead, not shooting back.
      s.position = {0, 1.6f - Soldier::k_chest_height, 10};
      s.yaw = 180;
      s.is_companion = c.target == Target::Companion;
      s.allow_to_attack = false;
      s.hit_points = 1e6f;  // outlives the auto-shoot
      hold_still(make_soldier(engine, s));
    }
    int slot = 1;
    if (c.grenade) {
      // Searches the slots for a grenade and keeps the last one found. Slot 1 doubles as "none
      // found", which the assertion below rejects.
      for (int n = 1; n < static_cast<int>(holder->weapons().size()); ++n) {
        if (holder->weapon_in_slot(n) && holder->weapon_in_slot(n)->IsGernade) slot = n;
      }
      ASSERT_NE(slot, 1) << "the catalogue has a grenade";
      holder->give_weapon(slot);
    }
    start_and_draw();
    if (slot != 1) {
      holder->WeaponButtonPressed(slot);
      // Gives the switch from the first weapon to the grenade time to finish, so that current() is
      // the grenade when the test takes its counts.
      run(0.8);
    }
  }
};

TEST_P(CrosshairAimTest, ColourAndAutoShootFollowWhatIsUnderTheCentre) {
  const AimCase& c = GetParam();
  build(c);
  // Counted only after build, because an auto-shooting weapon may already have fired while it was
  // being drawn.
  const int shots_before = current().shots_fired();
  // Spare and loaded rounds are added together so that a reload, which only moves rounds between
  // them, does not look like a shot.
  const int ammo_before = current().ammo + current().bullets_in_clip;
  run(1.0);
  EXPECT_EQ(crosshair->color.r, c.expected_colour.r);
  EXPECT_EQ(crosshair->color.g, c.expected_colour.g);
  EXPECT_EQ(crosshair->color.b, c.expected_colour.b);
  EXPECT_FLOAT_EQ(crosshair->color.a, 0.9f) << "the HUD's transparency is kept";
  if (c.expect_shots) {
    EXPECT_GT(current().shots_fired(), shots_before);
  } else {
    EXPECT_EQ(current().shots_fired(), shots_before);
    EXPECT_EQ(current().ammo + current().bullets_in_clip, ammo_before);
  }
}

// The grenade row turns the crosshair red yet must not throw, even with auto-shoot on. A companion
// looks the same as empty space: white and no shots.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrosshairAimTest,
    ::testing::Values(AimCase{"EnemyAutoShoot", Target::Enemy, false, true, Color::red(), true},
                      AimCase{"EnemyNoAutoShoot", Target::Enemy, false, false, Color::red(), false},
                      AimCase{"EnemyWithGrenade", Target::Enemy, true, true, Color::red(), false},
                      AimCase{"Companion", Target::Companion, false, true, Color::white(), false},
                      AimCase{"Nothing", Target::None, false, true, Color::white(), false}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

TEST_F(WeaponsTest, CrosshairTurnsBackWhiteWhenTheEnemyLeavesTheCentre) {
  wall({0, -0.05f, 0}, {40, 1, 40}, kit_layers::Environment, "floor");
  make_holder();
  player->set_tag("Player");
  Object& hud = engine.create_object("HudCanvas");
  Image& crosshair = hud.add_component<Image>();
  MakeCrossHairRed& aim = add_crosshair_aim(*player, crosshair);
  SoldierSettings s;
  s.position = {0, 1.6f - Soldier::k_chest_height, 10};
  s.allow_to_attack = false;
  Object& enemy = make_soldier(engine, s);
  // With its AI off the soldier moves only when the test moves it, so the change of colour has one
  // cause.
  enemy.get_component<SoldierAI>()->set_enabled(false);
  start_and_draw();
  EXPECT_EQ(aim.last_aim(), MakeCrossHairRed::Aim::Enemy);
  // Green tells the two colours apart: it is 0 in red and 1 in white, while the red channel is 1
  // in both.
  EXPECT_EQ(crosshair.color.g, 0.0f);
  // Half of a 1920 by 1080 screen, the point the aim ray passes through.
  EXPECT_EQ(aim.screen_width_mid, 960.0f);
  EXPECT_EQ(aim.screen_height_mid, 540.0f);
  // Eight metres sideways at ten metres' depth is nearly 39 degrees off the axis, well clear of
  // the centre ray.
  enemy.transform().set_position({8, 0, 10});
  run(0.1);
  EXPECT_EQ(aim.last_aim(), MakeCrossHairRed::Aim::Nothing);
  EXPECT_EQ(crosshair.color.g, 1.0f);
}

}  // namespace
}  // namespace ih::test
