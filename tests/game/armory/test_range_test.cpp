// The test range as a player uses it to judge an upgrade: the lent weapon at its levels, the
// next level tried for free, every hit and the hits a soldier took, soldiers and the barrel
// coming back, the menu that pauses, and the way back to the armory.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/armory/test_range.h"
#include "game/data/game_catalogs.h"
#include "game/kit/damage.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_input.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/state/pref_keys.h"
#include "tests/game/ui/key_press.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

// Loads the real test range scene and plays it through its test_range component. A test first
// writes preferences such as the lent weapon, its levels or the coins, then calls open(), which
// loads the scene and finds the component. From there it tries levels, deals hits, waits for
// respawns or presses keys, and reads back the weapon in hand, the texts, the hit log and the
// preferences. The preferences must come first, because the range takes up the weapon and its
// levels as it opens.
class TestRangeTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  test_range* range = nullptr;
  const WeaponSpec* rifle = nullptr;

  void SetUp() override {
    ASSERT_TRUE(test::set_up_game(engine));
    rifle = GameCatalogs::of(engine).weapons.find(2);
  }
  void open() {
    ASSERT_TRUE(engine.scenes().load_scene_now("assult_scene"));
    engine.run_frames(3);
    range = engine.find_object_of_type<test_range>();
    ASSERT_NE(range, nullptr);
  }
  WeaponHolder& holder() { return *range->player->weapons(); }
  // Looked up again on each call, because a respawn puts another Soldier in the lane and an older
  // reference would no longer be the one standing there.
  Soldier& target(size_t lane) { return *range->lanes[lane].soldier; }
  // Damages the soldier directly instead of firing, so the amount is exact and no aim is involved.
  // The frame afterwards lets the range take note of the hit before the log is read.
  void hit(size_t lane, float amount) {
    DamageInfo shot;
    shot.amount = amount;
    shot.from_player = true;
    shot.point = target(lane).chest_position();
    target(lane).take_damage(shot);
    engine.step_frame();
  }
  std::string last_log() { return range->hit_log().empty() ? "" : range->hit_log().back(); }
};

TEST_F(TestRangeTest, ThePlayerTriesTheChosenWeaponAtItsLevelsAndTheMissionsChoiceStays) {
  Prefs::set(keys::test_weapon_no, 2);
  // Differs from the lent weapon on purpose: it shows that the range goes by test_weapon_no and
  // leaves the mission's choice unwritten.
  Prefs::set(keys::MyWeapon, 1);
  Prefs::set_int("weapon_2_damage", 3);
  Prefs::set_int("weapon_2_clipsize", 2);
  open();
  const Weapon* w = holder().current_weapon();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->number(), 2);
  EXPECT_FLOAT_EQ(w->damage, rifle->damage.value_at(3));
  EXPECT_EQ(w->clip_size, static_cast<int>(rifle->clip_size.value_at(2)));
  EXPECT_EQ(Prefs::get(keys::MyWeapon), 1);
  // Statistic 1 is damage and 2 is stability; the same numbers index try_next_level() and
  // preview_texts.
  EXPECT_EQ(range->owned_level(1), 3);
  // Four soldiers stand ready, none of them allowed to shoot.
  for (const test_range::Lane& lane : range->lanes) {
    ASSERT_TRUE(lane.soldier);
    EXPECT_FALSE(lane.soldier->is_dead());
  }
}

TEST_F(TestRangeTest, TheNextLevelIsTriedForFreeAndTheHitsToKillFollow) {
  Prefs::set(keys::test_weapon_no, 2);
  Prefs::set(keys::total_coins, 7);
  open();
  const int body_before = range->hits_to_kill(false);
  const float per_hit = rifle->damage.value_at(1) * Soldier::k_damage_factor;
  // Rounded up, since a part of a hit still takes a whole shot: at 40 damage a hit, 100 / 40 = 2.5
  // means 3 hits.
  EXPECT_EQ(body_before, static_cast<int>(std::ceil(100.0f / per_hit)));
  range->try_next_level(1);
  EXPECT_TRUE(range->trying(1));
  EXPECT_FLOAT_EQ(holder().current_weapon()->damage, rifle->damage.value_at(2));
  EXPECT_EQ(range->hits_to_kill(false), static_cast<int>(std::ceil(100.0f / (rifle->damage.value_at(2) * 2))));
  EXPECT_NE(range->preview_texts[1]->text.find("TRYING"), std::string::npos);
  // Prices are indexed by the level they lead to, so prices[2] is the cost of going from level 1
  // to level 2.
  EXPECT_NE(range->preview_texts[1]->text.find(std::to_string(rifle->damage.prices[2]) + " coins"), std::string::npos);
  // A second call for the same statistic ends the trial and puts the owned level back on the
  // weapon.
  range->try_next_level(1);
  EXPECT_FALSE(range->trying(1));
  EXPECT_FLOAT_EQ(holder().current_weapon()->damage, rifle->damage.value_at(1));
  // Trying costs nothing and keeps nothing.
  EXPECT_EQ(Prefs::get(keys::total_coins), 7);
  EXPECT_EQ(Prefs::get_int("weapon_2_damage", 1), 1);
}

TEST_F(TestRangeTest, AStatisticAtItsTopLevelHasNothingToTry) {
  Prefs::set(keys::test_weapon_no, 2);
  Prefs::set_int("weapon_2_stability", rifle->stability.final_level);
  open();
  range->try_next_level(2);
  EXPECT_FALSE(range->trying(2));
  EXPECT_NE(range->preview_texts[2]->text.find("top level"), std::string::npos);
  EXPECT_NE(last_log().find("top level"), std::string::npos);
}

TEST_F(TestRangeTest, EveryHitIsShownAndAFallenSoldierComesBack) {
  Prefs::set(keys::test_weapon_no, 1);
  open();
  hit(1, 20);
  // A body hit counts double: 20 becomes 40, which leaves 60 of 100.
  EXPECT_EQ(last_log(), "25 m   body   40 damage   60 left");
  hit(1, 40);
  // 40 doubled would be 80, but the log shows only the 60 hit points that were left.
  EXPECT_EQ(last_log(), "25 m   body   60 damage   DOWN after 2 hits");
  // Kept only as an address to compare with; it is not followed after the wait, when the old
  // soldier may be gone.
  const Soldier* fallen = &target(1);
  engine.advance(range->respawn_delay + 0.5);
  ASSERT_TRUE(range->lanes[1].soldier);
  EXPECT_NE(range->lanes[1].soldier.get(), fallen);
  EXPECT_FALSE(target(1).is_dead());
  EXPECT_FLOAT_EQ(target(1).hit_points, range->target_hit_points);
  EXPECT_EQ(range->lanes[1].hits, 0);
}

TEST_F(TestRangeTest, TheWalkingSoldierWalksAndTheBarrelIsPutBack) {
  Prefs::set(keys::test_weapon_no, 1);
  open();
  const Vec3 before = target(2).transform().position();
  engine.advance(1.0);
  // The absolute distance is used because the soldier may be walking either way along x.
  EXPECT_GT(std::abs(target(2).transform().position().x - before.x), 0.5f);
  ExplosiveBarrel* barrel = range->barrel.get();
  ASSERT_NE(barrel, nullptr);
  barrel->explode();
  engine.advance(range->barrel_respawn_delay + 0.5);
  // The reference is read again here rather than through the old pointer, since the barrel that
  // was put back need not be the same object.
  ASSERT_TRUE(range->barrel);
  EXPECT_FALSE(range->barrel->exploded());
}

TEST_F(TestRangeTest, EscapePausesUnderTheMenuAndTheWayBackLeadsToTheMenuScene) {
  Prefs::set(keys::test_weapon_no, 2);
  open();
  const auto press = [&](KeyCode key) { test::press_key(engine, key); };
  press(KeyCode::Escape);
  EXPECT_TRUE(range->menu_panel->active_self());
  // From here game time stands still, yet the next key presses must still be answered.
  EXPECT_EQ(Time::time_scale(), 0.0f);
  EXPECT_TRUE(range->player->input()->blocked());
  press(KeyCode::F2);
  EXPECT_TRUE(range->trying(1)) << "the menu's buttons answer F1 to F3 too";
  press(KeyCode::Escape);
  EXPECT_FALSE(range->menu_panel->active_self());
  EXPECT_EQ(Time::time_scale(), 1.0f);
  EXPECT_FALSE(range->player->input()->blocked());
  press(KeyCode::F2);
  EXPECT_FALSE(range->trying(1));

  press(KeyCode::Escape);
  press(KeyCode::Return);
  // The time scale is static, so left at 0 it would go on into the menu scene.
  EXPECT_EQ(Time::time_scale(), 1.0f);
  engine.advance(4.0);
  EXPECT_EQ(engine.scenes().active_scene_name(), "main_menu");
}

TEST_F(TestRangeTest, ARangeAskedForNoWeaponLendsTheFirst) {
  // Zero and a number beyond the catalogue take the same way out: weapon 1 is lent, and the
  // range's own test_weapon_no is corrected to match.
  for (int asked : {0, 99}) {
    SCOPED_TRACE(asked);
    Prefs::set(keys::test_weapon_no, asked);
    open();
    EXPECT_EQ(holder().current_weapon()->number(), 1);
    EXPECT_EQ(range->test_weapon_no, 1);
  }
}

}  // namespace
}  // namespace ih
