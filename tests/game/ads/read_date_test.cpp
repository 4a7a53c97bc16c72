// The release-date gate: the day before, the day of and the days after the release date on
// the device's UTC calendar; the stored release surviving a clock set back; dates that do
// not read as dates keeping the gate closed; the second gate's country condition.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "game/ads/can_enable.h"
#include "game/ads/read_date.h"
#include "game/ads/read_date_starter.h"
#include "game/menus/preloadingscene.h"
#include "game/state/pref_keys.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

class ReleaseGate : public ::testing::Test {
 protected:
  /// Starts a gate (as the boot scene creates it) on a device showing `today`.
  template <class Gate = read_date>
  Gate& start_on(const std::string& today) {
    engine.app().utc_date_override = today;
    return engine.create_object("DateChecker").add_component<Gate>();
  }

  Engine engine{EngineOptions::quiet()};
  GameSetUp game{engine};
};

struct DayCase {
  const char* today;
  bool released;
};

class ReleaseGateDay : public ReleaseGate, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ReleaseGateDay, OpensOnTheReleaseDayAndAfter) {
  start_on(GetParam().today);
  EXPECT_EQ(read_date::dev_release, GetParam().released);
  EXPECT_EQ(Prefs::get(keys::dev_rel), GetParam().released ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Days, ReleaseGateDay,
                         ::testing::Values(DayCase{"2016-05-27", false}, DayCase{"2016-05-28", true},
                                           DayCase{"2016-05-29", true}, DayCase{"2016-04-30", false},
                                           DayCase{"2017-01-01", true}, DayCase{"2015-12-31", false},
                                           // Not dates: the gate stays closed, nothing breaks.
                                           DayCase{"", false}, DayCase{"2016-13-01", false},
                                           DayCase{"2016-02-30", false}, DayCase{"28/05/2016", false},
                                           DayCase{"2016-5-28", false}, DayCase{"yyyy-MM-dd", false}));

TEST_F(ReleaseGate, FillsTodaysDayMonthAndYear) {
  const read_date& gate = start_on("2016-05-27");
  EXPECT_EQ(gate.date, 27);
  EXPECT_EQ(gate.month, 5);
  EXPECT_EQ(gate.year, 2016);
}

TEST_F(ReleaseGate, OnceReachedItStaysOpenWithTheClockSetBack) {
  start_on("2016-05-28");
  ASSERT_TRUE(read_date::dev_release);
  read_date::dev_release = false;  // a later start of the game
  start_on("2016-05-27");
  EXPECT_TRUE(read_date::dev_release);
}

TEST_F(ReleaseGate, TestingModeMovesTheReleaseYearBack) {
  read_date& gate = start_on("2016-05-27");
  ASSERT_FALSE(read_date::dev_release);
  gate.game_object().send_message(read_date::k_set_expected_year, MessageArg(2010));
  gate.game_object().send_message(read_date::k_check_for_release);
  EXPECT_TRUE(read_date::dev_release);
}

TEST_F(ReleaseGate, TheCountryGateRecordsTheReleaseOnlyOutsideTheHeldCountry) {
  Prefs::set(keys::which_country, read_date_starter::k_held_country);
  start_on<read_date_starter>("2016-06-01");
  EXPECT_FALSE(read_date_starter::dev_release);
  EXPECT_EQ(Prefs::get(keys::dev_rel), 0);
  preloadingscene::ignore_country = true;
  start_on<read_date_starter>("2016-06-01");
  EXPECT_TRUE(read_date_starter::dev_release);
  EXPECT_EQ(Prefs::get(keys::dev_rel), 1);
}

TEST_F(ReleaseGate, DateGatedObjectsHideBeforeTheRelease) {
  start_on("2016-05-27");
  engine.begin_batch();
  Object& gated = engine.create_object("Gated");
  gated.add_component<can_enable>();
  Object& language = engine.create_object("Language");
  language.add_component<can_enable>().is_language_changer_button = true;
  engine.end_batch();
  engine.step_frame();
  EXPECT_FALSE(gated.active_self());
  EXPECT_TRUE(language.active_self());
  read_date::dev_release = true;
  gated.set_active(true);
  engine.step_frame();
  EXPECT_TRUE(gated.active_self());
}

}  // namespace
}  // namespace ih::test
