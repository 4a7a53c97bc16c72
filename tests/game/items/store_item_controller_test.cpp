// The mission's consumables: medical kits by the health rule, first-use counts, and a strike
// that is paid for as it is launched.
#include "game/items/store_item_controller.h"

#include <ostream>
#include <string>
#include <vector>

#include "items_fixture.h"

namespace ih::test {
namespace {

// One row of the medical kit table. The number of entries in hp_after_each_press is also the
// number of times the kit is used, and kits_left and message_shown describe the state after the
// last of them.
struct KitCase {
  std::string name;
  float max_hp;
  float start_hp;
  int kits;
  std::vector<float> hp_after_each_press;
  int kits_left;
  bool message_shown;  // the last press was refused
  friend void PrintTo(const KitCase& c, std::ostream* os) { *os << c.name; }
};

class MedicalKitTable : public ItemsTest, public ::testing::WithParamInterface<KitCase> {};

// A kit works only strictly below three quarters of the maximum and adds up to 50, never past the
// maximum. So 74 of 100 becomes 100, 75 is refused, and 140 of 200, which is 70 percent, becomes
// 190.
TEST_P(MedicalKitTable, HealsBelowThreeQuartersAndStoresTheCount) {
  const KitCase& c = GetParam();
  Prefs::set(keys::medic_pack_count, c.kits);
  build(c.max_hp);
  start();
  // Damage is dealt only after the first frame, when the player and the controller have started
  // with the maximum and the counts stored above.
  set_health(c.start_hp);
  ASSERT_EQ(items->medic_pack_count, c.kits);

  for (size_t i = 0; i < c.hp_after_each_press.size(); ++i) {
    items->use_medic_kit();
    EXPECT_NEAR(fps().hit_points(), c.hp_after_each_press[i], 1e-3f) << "after press " << i + 1;
  }
  EXPECT_EQ(items->medic_pack_count, c.kits_left);
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), c.kits_left) << "stored at once";
  EXPECT_EQ(gui->total_medic_packs, c.kits_left) << "the HUD hears the new count";
  EXPECT_EQ(items->MedicMessagePanel->active_self(), c.message_shown);
}

// In the last case 20 becomes 70 and then 100, which uses both kits; the third press changes
// nothing and shows the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicalKitTable,
    ::testing::Values(
        KitCase{"HealedToTheCapFrom74", 100, 74, 1, {100}, 0, false},
        KitCase{"RefusedAtExactly75", 100, 75, 1, {75}, 1, true},
        KitCase{"SeventyPercentOf200GainsTheFull50", 200, 140, 1, {190}, 0, false},
        KitCase{"TwoKitsFrom20ThenRefusedAtFullHealth", 100, 20, 2, {70, 100, 100}, 0, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ItemsTest, RefusalMessageStaysTwoScaledSeconds) {
  Prefs::set(keys::medic_pack_count, 3);
  build();
  start();
  items->use_medic_kit();  // full health: refused
  Object& panel = *items->MedicMessagePanel;
  ASSERT_TRUE(panel.active_self());
  Time::set_time_scale(0.0f);
  // Runs well past the two seconds with time standing still. Afterwards 1.9 s and 0.2 s of normal
  // time bracket the limit, so the paused stretch must not have counted.
  run(5.0);
  EXPECT_TRUE(panel.active_self()) << "the pause freezes the message's timer";
  Time::set_time_scale(1.0f);
  run(1.9);
  EXPECT_TRUE(panel.active_self());
  run(0.2);
  EXPECT_FALSE(panel.active_self());
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), 3) << "a refused kit costs nothing";
}

TEST_F(ItemsTest, NoKitLeftNeverHeals) {
  Prefs::set(keys::medic_pack_count, 0);
  build();
  start();
  // 30 of 100 is far below three quarters, so the health rule would allow a kit and only the empty
  // count can prevent the healing.
  set_health(30);
  items->use_medic_kit();
  EXPECT_NEAR(fps().hit_points(), 30.0f, 1e-3f);
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), 0);
}

TEST_F(ItemsTest, MissingKeysStartWithOneStrikeOneKitNoShield) {
  build();
  start();
  EXPECT_EQ(Prefs::get(keys::air_strike_count), 1);
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), 1);
  // Reading a missing key could also give 0, so this asks whether the shield count was really
  // written.
  EXPECT_TRUE(Prefs::has(keys::shield_count));
  EXPECT_EQ(Prefs::get(keys::shield_count), 0);
  EXPECT_EQ(items->air_strike_count, 1);
  EXPECT_EQ(items->medic_pack_count, 1);
  EXPECT_EQ(items->shield_count, 0);
  EXPECT_EQ(gui->total_air_strikes, 1);
  EXPECT_EQ(gui->total_medic_packs, 1);
}

TEST_F(ItemsTest, StoredCountsAreKeptAndReReadOnRefresh) {
  Prefs::set(keys::air_strike_count, 4);
  Prefs::set(keys::medic_pack_count, 0);
  Prefs::set(keys::shield_count, 2);
  build();
  start();
  EXPECT_EQ(items->air_strike_count, 4);
  EXPECT_EQ(items->medic_pack_count, 0) << "an existing 0 is not a missing key";
  EXPECT_EQ(items->shield_count, 2);
  EXPECT_EQ(gui->total_shields, 2);

  Prefs::set(keys::medic_pack_count, 5);  // what the item store does on a purchase
  // The refresh is sent by name, so this text has to match the name the controller answers to.
  send_message(&items->game_object(), "calculate_variable_values");
  EXPECT_EQ(items->medic_pack_count, 5);
  EXPECT_EQ(gui->total_medic_packs, 5);
}

TEST_F(ItemsTest, StrikeIsPaidBeforeTheAircraftArrives) {
  Prefs::set(keys::air_strike_count, 1);
  build();
  start();
  items->bombard_enemies();
  EXPECT_EQ(Prefs::get(keys::air_strike_count), 0) << "stored as it is launched";
  EXPECT_EQ(gui->total_air_strikes, 0);
  ASSERT_EQ(aircraft().size(), 1u);
  air_strike_movement& strike = *first_aircraft();
  EXPECT_EQ(strike.MyDestPos.get(), dest_marker);
  EXPECT_EQ(strike.transform().position(), spawn_marker->transform().position());

  run(1.0);
  EXPECT_TRUE(strike.can_move);
  // The markers are 320 units apart and the aircraft flies 40 units a second, so about 280 are
  // left after one second.
  EXPECT_GT(glm::length(strike.transform().position() - dest_marker->transform().position()), 200.0f)
      << "still on its way";

  // The only strike was spent at the launch; a further call must leave both the field and the
  // stored count at 0.
  items->consume_air_strike();
  EXPECT_EQ(items->air_strike_count, 0) << "never below 0";
  EXPECT_EQ(Prefs::get(keys::air_strike_count), 0);
}

TEST_F(ItemsTest, StrikeWithoutAircraftKeepsTheChargeAndTheButton) {
  Prefs::set(keys::air_strike_count, 2);
  build();
  // An empty prefab in place of the aircraft, set before the first frame. The launch must then
  // fail without a charge: two strikes stay two, the button is freed and an error is logged.
  items->jet = Prefab();
  start();
  gui->AirStrikePressed = true;  // the HUD locks it before calling
  items->bombard_enemies();
  EXPECT_TRUE(aircraft().empty());
  EXPECT_EQ(Prefs::get(keys::air_strike_count), 2);
  EXPECT_FALSE(gui->AirStrikePressed);
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "no strike aircraft"));
}

}  // namespace
}  // namespace ih::test
