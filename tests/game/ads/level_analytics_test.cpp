// The mission progress events: sent once per first start in order, per win of the newest
// mission and per loss of missions 1 to 5, named after the ads object's account code; and
// in the mission scene, reported before the results unlock the next mission.
#include "game/ads/level_analytics.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/hud/InGameGUI.h"
#include "game/state/GameManagerFields.h"
#include "game/state/pref_keys.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

struct Event {
  std::string name;
  AnalyticsValues values;
  friend bool operator==(const Event&, const Event&) = default;
};

class RecordingSink : public AnalyticsSink {
 public:
  explicit RecordingSink(std::vector<Event>& events) : events_(events) {}
  void custom_event(const std::string& name, const AnalyticsValues& values) override { events_.push_back({name, values}); }

 private:
  std::vector<Event>& events_;
};

class LevelAnalyticsTest : public ::testing::Test {
 protected:
  LevelAnalyticsTest() {
    engine.set_analytics_sink(std::make_unique<RecordingSink>(events));
    // The first-start values boot writes.
    Prefs::set(keys::level_start_count, 1);
    Prefs::set(keys::levels_unlocked, 1);
    for (int level = 1; level <= 5; ++level) Prefs::set_int(keys::level_fail_count(level), 1);
  }
  void add_ads_object() { engine.create_object("AdsObject").add_component<Get_Data_From_Server>(); }
  /// Switches a fresh object with component T on for mission `level`, as the scene does.
  template <class T>
  void report(int level) {
    GameManagerFields::level_no = level;
    Object& o = engine.create_object("Analytics");
    o.add_component<T>();
  }
  /// The results' unlock after a win.
  static void unlock_after_win(int level) {
    if (Prefs::get(keys::levels_unlocked) <= level) Prefs::set(keys::levels_unlocked, level + 1);
  }

  Engine engine{EngineOptions::quiet()};
  test::GameSetUp game{engine};
  std::vector<Event> events;
};

TEST_F(LevelAnalyticsTest, TwoMissionsReportTheirStartsWinsAndLosses) {
  add_ads_object();
  report<level_Start_analytics>(1);
  report<Level_Fail_Analytics>(1);
  report<level_Start_analytics>(1);  // a replay reports nothing
  report<level_complete_analytics>(1);
  unlock_after_win(1);
  report<level_Start_analytics>(2);
  report<Level_Fail_Analytics>(2);
  report<Level_Fail_Analytics>(2);
  report<level_complete_analytics>(2);
  unlock_after_win(2);
  report<level_complete_analytics>(1);  // replaying an old mission: no completion

  const std::vector<Event> expected = {
      {"ihf_Level_Start", {{"level_number", 1}}},    {"ihf_Level_no_1", {{"_Fail_count_is", 1}}},
      {"ihf_Level_Complete", {{"level_number", 1}}}, {"ihf_Level_Start", {{"level_number", 2}}},
      {"ihf_Level_no_2", {{"_Fail_count_is", 1}}},   {"ihf_Level_no_2", {{"_Fail_count_is", 2}}},
      {"ihf_Level_Complete", {{"level_number", 2}}},
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Prefs::get(keys::level_start_count), 3);
  EXPECT_EQ(Prefs::get_int(keys::level_fail_count(2)), 3);
}

TEST_F(LevelAnalyticsTest, SkippedMissionsAndMissionsAfterTheFifthReportNothing) {
  add_ads_object();
  Prefs::set(keys::level_start_count, 2);
  report<level_Start_analytics>(3);  // level 2 was never started
  Prefs::set(keys::levels_unlocked, 3);
  report<level_complete_analytics>(2);
  report<Level_Fail_Analytics>(6);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Prefs::get(keys::level_start_count), 2);
  EXPECT_FALSE(Prefs::has_key(keys::level_fail_count(6)));
  // Level 5's first loss reports 1 and leaves 2.
  report<Level_Fail_Analytics>(5);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (Event{"ihf_Level_no_5", {{"_Fail_count_is", 1}}}));
  EXPECT_EQ(Prefs::get_int(keys::level_fail_count(5)), 2);
}

TEST_F(LevelAnalyticsTest, WithoutAnAdsObjectNothingIsSentOrCounted) {
  report<level_Start_analytics>(1);
  report<Level_Fail_Analytics>(1);
  report<level_complete_analytics>(1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Prefs::get(keys::level_start_count), 1);
  EXPECT_EQ(Prefs::get_int(keys::level_fail_count(1)), 1);
}

TEST_F(LevelAnalyticsTest, TheMissionSceneReportsItsWinBeforeTheResultsUnlockTheNext) {
  add_ads_object();
  GameManagerFields::level_no = 1;
  ASSERT_TRUE(engine.scenes().load_scene_now("1"));
  engine.run_frames(3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ihf_Level_Start");
  InGameGUI* gui = engine.find_object_of_type<InGameGUI>();
  ASSERT_NE(gui, nullptr);
  gui->game_is_ended(true);
  engine.run_frames(3);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], (Event{"ihf_Level_Complete", {{"level_number", 1}}}));
  EXPECT_EQ(Prefs::get(keys::levels_unlocked), 2);
}

TEST_F(LevelAnalyticsTest, TheMissionSceneReportsALoss) {
  add_ads_object();
  GameManagerFields::level_no = 2;
  ASSERT_TRUE(engine.scenes().load_scene_now("1"));
  engine.run_frames(3);
  EXPECT_TRUE(events.empty());  // mission 2 was not the next to report
  engine.find_object_of_type<InGameGUI>()->game_is_ended(false);
  engine.run_frames(3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (Event{"ihf_Level_no_2", {{"_Fail_count_is", 1}}}));
}

}  // namespace
}  // namespace ih
