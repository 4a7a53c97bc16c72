// The armory headless through the console, as a player goes through it: buy the rifle, upgrade
// its damage, try it in the test range, come back to the armory, choose a level, continue, and
// fight: the mission's weapon carries the bought statistics.
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/data/game_catalogs.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

constexpr const char* k_armory = "/MenuCanvas/MainMenu/WeaponSelectionPanel";

class ArmoryFlowTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    rifle = GameCatalogs::of(engine).weapons.find(2);
  }

  std::string armory(const std::string& relative) { return std::string(k_armory) + relative; }

  const WeaponSpec* rifle = nullptr;
};

TEST_F(ArmoryFlowTest, BuyUpgradeTryContinueAndTheMissionsWeaponCarriesTheBoughtStatistics) {
  const int damage_price = rifle->damage.prices[2];
  run("prefs set int total_coins " + std::to_string(rifle->price + damage_price));
  run("prefs set int AutoShoot 0");  // the shot below is the test's own
  ASSERT_EQ(run("load main_menu"), "ok");
  run("frames 2");

  // Buy the rifle: it is owned, equipped and the mission's weapon at once.
  EXPECT_EQ(run("click /MenuCanvas/MainMenu/MainPanel/Armory"), "ok");
  run("frames 1");
  EXPECT_EQ(run("click " + armory("/WeaponButton/Next")), "ok");
  EXPECT_EQ(run("click " + armory("/Weapon_2/Actions/Locked/BuyButton")), "ok");
  EXPECT_EQ(run("click " + armory("/BuyPanel_2/Card/Yes")), "ok");
  run("frames 1");
  EXPECT_EQ(run("prefs get weapons_unlocked_2"), "int 1");
  EXPECT_EQ(run("prefs get MyWeapon"), "int 2");
  EXPECT_EQ(run("prefs get total_coins"), "int " + std::to_string(damage_price));
  EXPECT_EQ(run("active " + armory("/Weapon_2/Actions/Owned/EquippedBadge")), "true");

  // Upgrade its damage with the rest of the coins.
  EXPECT_EQ(run("click " + armory("/Weapon_2/Actions/Owned/UpgradeButton")), "ok");
  run("frames 1");
  EXPECT_EQ(run("click " + armory("/UpgradePanel/Card/Upgrade_2/damageRow/UpgradeButton")), "ok");
  run("frames 12");
  EXPECT_EQ(run("prefs get weapon_2_damage"), "int 2");
  EXPECT_EQ(run("prefs get total_coins"), "int 0");
  EXPECT_EQ(run("text " + armory("/UpgradePanel/Card/Upgrade_2/damageRow/Percentage")),
            std::to_string(2 * 100 / rifle->damage.final_level) + "%");
  EXPECT_EQ(run("click " + armory("/UpgradePanel/Card/BackButton")), "ok");

  // Try it in the test range, at its new level, and come back to the armory.
  EXPECT_EQ(run("click " + armory("/Weapon_2/Actions/TestButton")), "ok");
  ASSERT_TRUE(frames_until_scene("assult_scene"));
  run("frames 3");
  const WeaponHolder* lent = engine.find_object_of_type<WeaponHolder>();
  ASSERT_NE(lent, nullptr);
  ASSERT_NE(lent->current_weapon(), nullptr);
  EXPECT_EQ(lent->current_weapon()->number(), 2);
  EXPECT_FLOAT_EQ(lent->current_weapon()->damage, rifle->damage.value_at(2));
  EXPECT_EQ(run("send /TestRange back_to_armory"), "ok");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");
  EXPECT_EQ(run("active " + std::string(k_armory)), "true");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/MainPanel"), "false");
  EXPECT_EQ(run("active " + armory("/Weapon_2")), "true");
  EXPECT_EQ(run("click " + armory("/BackButton")), "ok");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/MainPanel"), "true") << "opened from home, it returns home";

  // Choose a level: the armory comes first, its continue starts the mission.
  EXPECT_EQ(run("click /MenuCanvas/MainMenu/MainPanel/Play"), "ok");
  EXPECT_EQ(run("send /MenuCanvas/MainMenu level_btn_pressed int 1"), "ok");
  run("frames 1");
  EXPECT_EQ(run("click " + armory("/Weapon_2/Actions/Owned/PlayButton")), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  run("frames 2");
  EXPECT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
  run("frames 30");

  // The mission arms the player with the bought rifle at its bought level.
  WeaponHolder* holder = engine.find_object_of_type<WeaponHolder>();
  ASSERT_NE(holder, nullptr);
  Weapon* weapon = holder->current_weapon();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->number(), 2);
  EXPECT_FLOAT_EQ(weapon->damage, rifle->damage.value_at(2));
  EXPECT_NE(weapon->damage, rifle->damage.value_at(1));
  EXPECT_EQ(weapon->clip_size, static_cast<int>(rifle->clip_size.value_at(1)));
  EXPECT_EQ(weapon->ammo, static_cast<int>(rifle->stability.value_at(1)));

  // And it fights with it: a soldier three metres down the sights takes the bought damage.
  // The player turns to where the way is clear, as a player would.
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  Transform& body = engine.find_with_tag("Player")->transform();
  PhysicsWorld& physics = engine.service<PhysicsWorld>();
  bool clear = false;
  for (int yaw = 0; yaw < 360 && !clear; yaw += 30) {
    body.set_euler_angles({0, static_cast<float>(yaw), 0});
    RaycastHit blocked;
    clear = !physics.raycast(camera->transform().position(), camera->transform().forward(), blocked, 5.0f,
                             weapon->shot_mask);
  }
  ASSERT_TRUE(clear) << "no open side around the player";
  const Vec3 chest = camera->transform().position() + camera->transform().forward() * 3.0f;
  SoldierSettings settings;
  settings.position = chest - Vec3(0, Soldier::k_chest_height, 0);
  settings.allow_to_attack = false;
  Soldier* soldier = make_soldier(engine, settings).get_component<Soldier>();
  soldier->get_component<SoldierAI>()->set_enabled(false);
  soldier->get_component<SoldierAttack>()->set_enabled(false);
  run("frames 2");
  const float before = soldier->hit_points;
  ASSERT_TRUE(weapon->Fire());
  run("frames 1");
  const float taken = before - soldier->hit_points;
  const float hit = rifle->damage.value_at(2) * Soldier::k_damage_factor;
  EXPECT_TRUE(taken == hit || (soldier->last_hit_was_head() && soldier->is_dead())) << "took " << taken;
}

}  // namespace
}  // namespace ih
