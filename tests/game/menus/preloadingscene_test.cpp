/*
 * Runs the boot controller in a small engine and checks what its first frame leaves in the
 * preferences and static settings, how it handles the consent answer, and when it lets the main
 * menu in. Boot registers a counted "main_menu" scene, build() creates the controller with its
 * dialog and boot screen, and one step_frame() runs the start-up. A stored answer leads straight
 * to the ads and the boot screen; without one the dialog waits for yes_consent. The menu loads in
 * the background and is held until now_start. Preferences have to be set before that first frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/kit/player/player_look.h"
#include "game/menus/preloadingscene.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "menu_fakes.h"

namespace ih::test {
namespace {

using Values = std::map<std::string, PrefValue, std::less<>>;

EngineOptions options(bool development = false) {
  EngineOptions o = EngineOptions::quiet();
  o.development_build = development;
  return o;
}

/// The first-start defaults of a release build with default fields.
Values first_start_values() {
  // The values are variants, so the type counts as well as the number: 6.0f must be stored as a
  // float and 10 as an int. The explicit std::string() likewise makes the country an empty text
  // and not a number.
  Values v;
  // Writes level_no_1_fail_count up to level_no_5_fail_count, each starting at 1.
  for (int level = 1; level <= 5; ++level) {
    v["level_no_" + std::to_string(level) + "_fail_count"] = 1;
  }
  v["weapons_unlocked_1"] = 1;
  v["Admob_ad_count"] = 1;
  v["Orvane_ad_count"] = 1;
  v["Home_ad_count"] = 1;
  v["Reward_ad_count"] = 1;
  v["level_start_count"] = 1;
  v["consent"] = -1;
  v["which_country"] = std::string();
  v["fake_loading_time_factor"] = 6.0f;
  v["total_coins"] = 10;
  v["level_end_total_fps"] = 60.0f;
  v["air_strike_count"] = 2;
  v["medic_pack_count"] = 3;
  v["yes_no_rate_us"] = -1;
  v["sound_value"] = 0.5f;
  v["music_value"] = 0.5f;
  v["grenade_count"] = 2;
  v["tut"] = 0;
  v["rate_us_pressed"] = 0;
  v["sen_value"] = 1.0f;
  return v;
}

/// A boot scene reduced to its controller, the dialog and the boot screen, plus a
/// "main_menu" of `menu_steps` loading steps whose builds are counted.
struct Boot {
  // The scene is registered here, before any controller exists, because the controller begins
  // loading "main_menu" in its first frame. The build function captures this object's address, so
  // a Boot must stay where it was created.
  explicit Boot(bool development = false, size_t menu_steps = 2) : engine(options(development)) {
    SceneDefinition menu;
    menu.build = [this](Engine&) { ++menu_builds; };
    // The steps do no work; their number only sets how long the load lasts.
    menu.load_steps.assign(menu_steps, [](Engine&) {});
    engine.scenes().register_scene("main_menu", std::move(menu));
  }

  /// Creates the controller; `setup` sets its fields before it wakes, as a scene would.
  preloadingscene& build(const std::function<void(preloadingscene&)>& setup = {}) {
    // Lives until build() returns, so the dialog, the boot screen and everything setup changes are
    // in place before the controller wakes.
    CreationBatch batch(engine);
    dialog = &engine.create_object("ConsentDialog");
    // The dialog and the boot screen both start hidden, so whichever is on later was switched on
    // by the controller.
    dialog->set_active(false);
    screen = &engine.create_object("BootScreen");
    screen->set_active(false);
    Object& o = engine.create_object("preloadingscene");
    preloadingscene& boot = o.add_component<preloadingscene>();
    boot.dialog = Ref<Object>(*dialog);
    boot.loading_panel = Ref<Object>(*screen);
    if (setup) setup(boot);
    return boot;
  }

  Engine engine;
  Object* dialog = nullptr;
  Object* screen = nullptr;
  int menu_builds = 0;
};

TEST(preloadingscene, FirstStartWritesExactlyTheFirstStartKeys) {
  Boot boot;
  boot.build();
  boot.engine.step_frame();

  // Compares the whole store, so an extra key fails as surely as a missing one. PlayerConsent must
  // therefore be absent until the player answers.
  EXPECT_EQ(boot.engine.prefs().values(), first_start_values());
  EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.5f);
  EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.5f);
  EXPECT_FLOAT_EQ(GameManager::SensitivityNew, 1.0f);
  EXPECT_FLOAT_EQ(PlayerLook::look_speed(), 2.0f);
  // No answer stored: the dialog asks and the boot screen waits for it.
  EXPECT_TRUE(boot.dialog->active_self());
  EXPECT_FALSE(boot.screen->active_self());
}

TEST(preloadingscene, ALaterStartRewritesOnlyTheFirstWeapon) {
  Boot boot;
  Values saved = first_start_values();
  // A played profile: every key moved away from its first-start value.
  for (auto& [key, value] : saved) {
    // Ints move by 7 and floats by 0.25, so total_coins goes from 10 to 17 and sound_value from
    // 0.5 to 0.75. A default written again would bring the old number back and show up.
    if (auto* i = std::get_if<int32_t>(&value)) *i += 7;
    if (auto* f = std::get_if<float>(&value)) *f += 0.25f;
    if (auto* s = std::get_if<std::string>(&value)) *s = "Elsewhere";
  }
  // Set after the loop, which had moved it to 8. A locked first weapon must come back as 1, the
  // one value this start may rewrite.
  saved["weapons_unlocked_1"] = 0;
  // Also added after the loop, so it stays a real answer and is not shifted to 8.
  saved["PlayerConsent"] = 1;
  for (const auto& [key, value] : saved) {
    // The compile-time branches pick the setter that matches each stored type. The key is captured
    // as k = key because a structured binding cannot be captured directly by a lambda before
    // C++20.
    std::visit(
        [&, k = key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int32_t>) boot.engine.prefs().set_int(k, v);
          else if constexpr (std::is_same_v<V, float>) boot.engine.prefs().set_float(k, v);
          else boot.engine.prefs().set_string(k, v);
        },
        value);
  }
  // A deliberately wrong volume, different from both the default 0.5 and the stored 0.75, so the
  // later check can pass only if the stored value was applied.
  GameManager1::sound_volume = 0.9f;
  boot.build();
  boot.engine.step_frame();

  Values expected = saved;
  expected["weapons_unlocked_1"] = 1;
  EXPECT_EQ(boot.engine.prefs().values(), expected);
  // The player's stored settings apply on every start, not only the first.
  EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.75f);
  EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.75f);
  EXPECT_FLOAT_EQ(GameManager::SensitivityNew, 1.25f);
  // The answer is known: no dialog, straight to the boot screen.
  EXPECT_FALSE(boot.dialog->active_self());
  EXPECT_TRUE(boot.screen->active_self());
}

/// Answers the release-date gate's two messages, as the gate will.
class FakeDateGate : public Component {
  IH_COMPONENT(FakeDateGate)

 public:
  // One list for both messages, so the order shows: the year has to arrive before the check that
  // uses it.
  std::vector<std::string> calls;
  void set_expected_year(int year) { calls.push_back("year " + std::to_string(year)); }
  void Check_For_Release() { calls.push_back("check"); }

 private:
  static void bind(MessageTable& t) {
    t.on("set_expected_year", &FakeDateGate::set_expected_year);
    t.on("Check_For_Release", &FakeDateGate::Check_For_Release);
  }
};

TEST(preloadingscene, TestingModeFollowsTheDevelopmentFlag) {
  struct Case {
    // The flags go in, and the expected coins, country switch, gate calls and rate value come out.
    // Release starts with 10 coins whatever few_coins says; development gives 999999, or 20 with
    // few_coins. Keeping the gate suppresses both of its messages, and the direct prompt stores 1
    // in place of -1.
    const char* name;
    bool development;
    bool few_coins;
    bool keep_gate;
    bool direct_rate_us;
    int coins;
    bool ignore_country;
    std::vector<std::string> gate_calls;
    int rate_us;
  };
  const Case cases[] = {
      {"release", false, true, false, false, 10, false, {}, -1},
      {"release, direct rate prompt", false, false, false, true, 10, false, {}, 1},
      {"development", true, false, false, false, 999999, true, {"year 2010", "check"}, -1},
      {"development, few coins", true, true, false, false, 20, true, {"year 2010", "check"}, -1},
      {"development, gate kept", true, false, true, false, 999999, true, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot boot(c.development);
    // Created before the controller, so that setup can hand it over before the controller's first
    // frame.
    FakeDateGate& gate = boot.engine.create_object("date_checker").add_component<FakeDateGate>();
    preloadingscene& controller = boot.build([&](preloadingscene& p) {
      p.doNotIncreaseCoins = c.few_coins;
      p.doNotAlterDateChecker = c.keep_gate;
      p.can_show_direct_rate_us = c.direct_rate_us;
      p.date_checker = Ref<Object>(gate.game_object());
    });
    boot.engine.step_frame();
    // The fallback -5 is no row's expected value, so a key that was never written fails here; the
    // 5 used for the rate value below works the same way.
    EXPECT_EQ(boot.engine.prefs().get_int("total_coins", -5), c.coins);
    EXPECT_EQ(controller.can_ignour_country, c.ignore_country);
    EXPECT_EQ(preloadingscene::ignore_country, c.ignore_country);
    EXPECT_EQ(gate.calls, c.gate_calls);
    EXPECT_EQ(boot.engine.prefs().get_int("yes_no_rate_us", 5), c.rate_us);
  }
}

TEST(preloadingscene, EitherAnswerStartsTheAdsAndTheBootScreen) {
  for (const bool agree : {true, false}) {
    SCOPED_TRACE(agree ? "agree" : "decline");
    Boot boot;
    FakeAdManager& ads = add_fake_ads(boot.engine);
    CueCounter& cues = add_cue_camera(boot.engine);
    boot.build();
    boot.engine.step_frame();
    ASSERT_TRUE(boot.dialog->active_self());
    EXPECT_EQ(ads.initialized, 0);  // nothing starts before the answer

    // The answer travels as a bool, is stored as 1 or 0 and reaches the ad network as the text
    // "true" or "false". Declining changes only that value: the ads and the boot screen start
    // either way.
    boot.engine.find_path("/preloadingscene")->send_message("yes_consent", agree);
    EXPECT_EQ(boot.engine.prefs().get_int("PlayerConsent", -1), agree ? 1 : 0);
    EXPECT_EQ(boot.engine.ad_network().metadata("gdpr", "consent"), agree ? "true" : "false");
    EXPECT_EQ(ads.initialized, 1);
    EXPECT_FALSE(boot.dialog->active_self());
    EXPECT_TRUE(boot.screen->active_self());
    EXPECT_EQ(cues.heard["Click"], 1);
  }
}

TEST(preloadingscene, AStoredAnswerStartsTheAdsWithoutAskingAndReachesTheNetwork) {
  for (const int stored : {1, 0}) {
    Boot boot;
    // Stored before the first frame, which decides between dialog and boot screen. A stored 0 is
    // an answer too, so it must not open the dialog again.
    boot.engine.prefs().set_int("PlayerConsent", stored);
    FakeAdManager& ads = add_fake_ads(boot.engine);
    boot.build();
    boot.engine.step_frame();
    EXPECT_EQ(ads.initialized, 1);
    EXPECT_EQ(boot.engine.ad_network().metadata("gdpr", "consent"), stored == 1 ? "true" : "false");
    EXPECT_FALSE(boot.dialog->active_self());
    EXPECT_TRUE(boot.screen->active_self());
  }
}

TEST(preloadingscene, TheMenuWaitsForNowStart) {
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "now_start while loading" : "now_start once loaded");
    // Four steps in place of the usual two, so that the early case still has loading left after
    // its two frames.
    Boot boot(false, 4);
    preloadingscene& controller = boot.build();
    boot.engine.step_frame();
    // Fatal on failure, because the load handle is dereferenced further down.
    ASSERT_TRUE(controller.asyncOperation);
    if (early) controller.now_start();
    // Thirty frames are far more than four steps need, so the late case is certainly waiting on
    // the hold and not on the load. Two frames leave the early case in the middle of loading.
    boot.engine.run_frames(early ? 2 : 30);
    if (!early) {
      // Loaded and held: exactly 0.9, and still the boot scene.
      EXPECT_EQ(controller.asyncOperation->progress(), 0.9f);
      EXPECT_EQ(boot.menu_builds, 0);
      // The boot objects were created directly and not through a registered scene, so the active
      // name stays empty until the menu takes over.
      EXPECT_EQ(boot.engine.scenes().active_scene_name(), "");
      boot.engine.find_path("/preloadingscene")->send_message("now_start");
    } else {
      EXPECT_EQ(boot.menu_builds, 0);  // released, but its steps are not done yet
    }
    // Enough for both cases: the early one finishes its remaining steps and the late one only has
    // to switch. A build count of exactly 1 then shows that the menu was not built twice.
    boot.engine.run_frames(3);
    EXPECT_EQ(boot.menu_builds, 1);
    EXPECT_EQ(boot.engine.scenes().active_scene_name(), "main_menu");
  }
}

}  // namespace
}  // namespace ih::test
