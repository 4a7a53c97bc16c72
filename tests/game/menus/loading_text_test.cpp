/*
 * Runs the loading screen against two small registered scenes and checks what it shows frame by
 * frame up to the scene switch. Loading builds the panel with its texts and bar, send() switches
 * it on and passes the request, and run() steps frames while recording percentage, fill and active
 * scene. Counters raised by the scenes' own build and step callbacks tell the tests which scene
 * was really built and how often. Load length is set by the number of steps, so progress moves in
 * known fractions of 0.9.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/loading_text.h"
#include "menu_fakes.h"

namespace ih::test {
namespace {

/// Records the banner handler's flag, as the handler will take it.
class FakeBannerHandler : public Component {
  IH_COMPONENT(FakeBannerHandler)

 public:
  // Starts true, so that the false sent by the loading screen can be told from no message at all.
  bool CanDoCHeck = true;
  void set_check(bool value) { CanDoCHeck = value; }

 private:
  static void bind(MessageTable& t) { t.on("CanDoCHeck", &FakeBannerHandler::set_check); }
};

/// What the screen showed in one frame.
struct Shown {
  std::string percent;
  float fill;
  std::string scene;  // active scene after the frame
};

/// A running scene "from" holding a loading panel, and a scene "target" of `steps` loading
/// steps. The panel survives the switch so the test can read its last state.
struct Loading {
  explicit Loading(size_t steps) : engine(EngineOptions::quiet()) {
    SceneDefinition from;
    // The scene callbacks capture this object to raise its counters, so a Loading must stay where
    // it was constructed.
    from.build = [this](Engine&) { ++from_builds; };
    engine.scenes().register_scene("from", std::move(from));
    SceneDefinition target;
    target.build = [this](Engine&) { ++target_builds; };
    // One copy of the same callback per step; 0 leaves the list empty, which gives the fastest
    // load.
    target.load_steps.assign(steps, [this](Engine&) { ++steps_run; });
    engine.scenes().register_scene("target", std::move(target));
    // Builds "from" at once, so from_builds is already 1 when a test begins.
    engine.scenes().load_scene_now("from");

    CreationBatch batch(engine);
    panel = &engine.create_object("LoadingPanel");
    dots = &engine.create_object("Dots", &panel->transform()).add_component<Text>();
    percent = &engine.create_object("Percent", &panel->transform()).add_component<Text>();
    bar = &engine.create_object("Bar", &panel->transform()).add_component<Image>();
    bar->set_fill_amount(0.0f);
    loader = &panel->add_component<loading_text>();
    loader->loading_string = Ref<Text>(*dots);
    loader->percentage_loaded = Ref<Text>(*percent);
    loader->loading_bar = Ref<Image>(*bar);
    engine.dont_destroy_on_load(*panel);
    // The panel starts switched off because enabling it does work of its own: it clears `loaded`
    // and switches the listed objects off.
    panel->set_active(false);
  }

  /// Switches the panel on and sends it the message, as every sender does.
  void send(const char* message, const MessageArg& arg = {}) {
    // Enabling comes first, so that its resets are done before the request starts a load.
    panel->set_active(true);
    panel->send_message(message, arg);
  }

  /// Runs frames until the scene switched (plus `extra`), at most `limit`.
  std::vector<Shown> run(int limit, int extra = 0) {
    std::vector<Shown> shown;
    // -1 until a scene is built, then the number of frames since. The frame that switches sets it
    // to 0, so with `extra` 0 that frame is the last one recorded, and with 5 five more follow.
    int after = -1;
    for (int i = 0; i < limit && after < extra; ++i) {
      // Both counters are added up, so reloading "from" ends the run just as reaching "target"
      // does.
      const int builds = target_builds + from_builds;
      engine.step_frame();
      shown.push_back({percent->text, bar->fill_amount(), engine.scenes().active_scene_name()});
      if (after >= 0 || target_builds + from_builds != builds) ++after;
    }
    return shown;
  }

  Engine engine;
  Object* panel = nullptr;
  Text* dots = nullptr;
  Text* percent = nullptr;
  Image* bar = nullptr;
  loading_text* loader = nullptr;
  int from_builds = 0;
  int target_builds = 0;
  int steps_run = 0;
};

TEST(loading_text, AFastLoadHolds99ForFifteenFramesThenShowsDone) {
  Loading loading(0);
  loading.send("start_loading", std::string("target"));
  const std::vector<Shown> shown = loading.run(100);
  ASSERT_EQ(loading.target_builds, 1);

  int held = 0;
  for (const Shown& s : shown) {
    EXPECT_NE(s.percent, "100%");
    if (s.percent == "99%") {
      ++held;
      // Text and bar differ during the hold: the text says 99 while the bar stands at 0.98.
      EXPECT_FLOAT_EQ(s.fill, 0.98f);
      EXPECT_EQ(s.scene, "from");
    }
  }
  EXPECT_EQ(held, 15);
  // The frame after the hold shows "Done", fills the bar and switches.
  EXPECT_EQ(shown.back().percent, "Done");
  EXPECT_FLOAT_EQ(shown.back().fill, 1.0f);
  EXPECT_EQ(shown.back().scene, "target");
  // The fifteen held frames and the final one. This also keeps the index size() - 2 below within
  // the list.
  ASSERT_GE(shown.size(), 16u);
  EXPECT_EQ(shown[shown.size() - 2].percent, "99%");
}

// Progress after n of s steps is 0.9 * n / s, and the text shows it as a share of 0.9: two of
// three steps give 0.6, which is 66.67 percent and is cut to "66%". The last step reaches 0.9 and
// goes straight into the hold, so a single step has no percentage of its own.
TEST(loading_text, ThePercentageScalesTheProgressUpToNinetyAndTruncates) {
  struct Case {
    size_t steps;
    std::vector<std::string> before_hold;  // percentages shown while the steps run
  };
  const Case cases[] = {
      {1, {}},
      {2, {"50%"}},  // progress 0.45
      {3, {"33%", "66%"}},
      {4, {"25%", "50%", "75%"}},
      {5, {"20%", "40%", "60%", "80%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    Loading loading(c.steps);
    loading.send("start_loading", std::string("target"));
    std::vector<std::string> before_hold;
    std::vector<float> fills;
    for (const Shown& s : loading.run(200)) {
      if (s.percent == "99%" || s.percent == "Done") break;
      // A percentage can stay for several frames and is noted only when it changes, with the fill
      // of its first frame.
      if (before_hold.empty() || before_hold.back() != s.percent) {
        before_hold.push_back(s.percent);
        fills.push_back(s.fill);
      }
    }
    // The first frames show nothing yet (the text starts empty) or 0%.
    while (!before_hold.empty() && (before_hold.front().empty() || before_hold.front() == "0%")) {
      // Both lists lose their front entry together, so fills[i] still belongs to before_hold[i].
      before_hold.erase(before_hold.begin());
      fills.erase(fills.begin());
    }
    EXPECT_EQ(before_hold, c.before_hold);
    for (size_t i = 0; i < fills.size(); ++i) {
      // The bar shows the raw progress, not the scaled one: with two steps the text reads "50%"
      // while the fill is 0.45.
      EXPECT_NEAR(fills[i], 0.9f * static_cast<float>(i + 1) / static_cast<float>(c.steps), 1e-6);
    }
    EXPECT_EQ(loading.target_builds, 1);
  }
}

TEST(loading_text, EveryStepCountReachesTheNewScene) {
  // Some step counts make 0.9 * n / n land just off 0.9; the hold must still be reached.
  for (size_t steps = 1; steps <= 40; ++steps) {
    SCOPED_TRACE(steps);
    Loading loading(steps);
    loading.send("start_loading", std::string("target"));
    // The limit grows with the step count; the added 40 frames leave room for the hold and the
    // final frame.
    const std::vector<Shown> shown = loading.run(static_cast<int>(steps) + 40);
    EXPECT_EQ(loading.steps_run, static_cast<int>(steps));
    EXPECT_EQ(loading.target_builds, 1);
    EXPECT_EQ(shown.back().percent, "Done");
  }
}

TEST(loading_text, TheDotsStepEveryEightFramesUntilReleased) {
  Loading loading(0);
  loading.panel->set_active(true);
  std::vector<std::pair<int, std::string>> changes;
  std::string last = loading.dots->text;
  // Six steps of eight frames cover the three patterns twice, which shows the return from three
  // dots to one.
  for (int frame = 1; frame <= 8 * 6; ++frame) {
    loading.engine.step_frame();
    // The assignment inside the call records the new text and makes it the one to compare with
    // next, so each change is noted once, with its frame.
    if (loading.dots->text != last) changes.emplace_back(frame, last = loading.dots->text);
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {8, " ."}, {16, " .."}, {24, " ..."}, {32, " ."}, {40, " .."}, {48, " ..."}};
  EXPECT_EQ(changes, expected);

  loading.loader->loaded = true;
  const std::string frozen = loading.dots->text;
  loading.engine.run_frames(40);
  EXPECT_EQ(loading.dots->text, frozen);
  EXPECT_GT(loading.loader->changer, 6);  // the steps go on, only the text stops
}

TEST(loading_text, EnablingSwitchesItsObjectsOffAndSkipsEmptyEntries) {
  Loading loading(0);
  Object& hud = loading.engine.create_object("Hud");
  Object& gone = loading.engine.create_object("Gone");
  // One live object, one empty reference and one whose object is destroyed before the panel is
  // enabled. Enabling has to get past the last two and still switch off the first.
  loading.loader->objs = {Ref<Object>(hud), Ref<Object>(), Ref<Object>(gone)};
  loading.engine.destroy(gone);
  loading.engine.step_frame();
  // Set to true beforehand, so the false checked below can only come from enabling the panel.
  loading.loader->loaded = true;
  loading.panel->set_active(true);
  EXPECT_FALSE(hud.active_self());
  EXPECT_FALSE(loading.loader->loaded);
}

// The limit applies to the raw progress and not to the text. With four steps the text "75%" stands
// for 0.675, still below three quarters, so the banner is left alone until 0.9 is reached.
TEST(loading_text, FromThreeQuartersTheBannerIsHiddenEveryFrame) {
  Loading loading(4);  // progress 0.225, 0.45, 0.675, then 0.9 held
  FakeAdManager& ads = add_fake_ads(loading.engine);
  FakeBannerHandler& handler = loading.panel->add_component<FakeBannerHandler>();
  loading.send("start_loading", std::string("target"));

  int frames_at_or_above = 0;
  bool checked_below = false;
  for (int i = 0; i < 60 && loading.target_builds == 0; ++i) {
    const int hidden = ads.hides;
    loading.engine.step_frame();
    const auto& op = loading.loader->operation();
    if (!op) continue;
    // Counts frames in which at least one hide was asked for, however many requests a frame makes.
    if (ads.hides > hidden) ++frames_at_or_above;
    if (loading.percent->text == "75%") {
      EXPECT_EQ(ads.hides, 0);
      EXPECT_TRUE(handler.CanDoCHeck);
      // Notes that the "75%" frame really occurred; otherwise the two checks above could be
      // skipped unnoticed.
      checked_below = true;
    }
  }
  EXPECT_TRUE(checked_below);
  EXPECT_FALSE(handler.CanDoCHeck);
  EXPECT_EQ(frames_at_or_above, 16);  // 15 frames of "99%" and the "Done" frame
}

// The message carries no scene name, so the active scene is the one loaded. "from" was built once
// by the fixture and once more here, which makes 2.
TEST(loading_text, StartLoadingLoadedReloadsTheRunningScene) {
  Loading loading(2);
  loading.send("start_loading_loaded");
  loading.run(100);
  EXPECT_EQ(loading.from_builds, 2);
  EXPECT_EQ(loading.target_builds, 0);
  EXPECT_EQ(loading.engine.scenes().active_scene_name(), "from");
}

TEST(loading_text, AnUnknownSceneGivesTheScreenBack) {
  Loading loading(1);
  loading.send("start_loading", std::string("nowhere"));
  loading.engine.run_frames(3);
  // A failed request has to switch the panel off and end the loading state, or the player would be
  // left with a screen that never finishes.
  EXPECT_FALSE(loading.panel->active_self());
  EXPECT_FALSE(loading.loader->is_loading());
  // The panel works again afterwards.
  loading.send("start_loading", std::string("target"));
  loading.run(100);
  EXPECT_EQ(loading.target_builds, 1);
}

TEST(loading_text, ASecondRequestWhileLoadingIsIgnored) {
  Loading loading(3);
  loading.send("start_loading", std::string("target"));
  loading.engine.step_frame();
  // Sent straight to the panel, which is already on, after one frame of the first load. Had this
  // request been taken, "from" would be built a second time.
  loading.panel->send_message("start_loading", std::string("from"));
  loading.run(100, 5);
  EXPECT_EQ(loading.target_builds, 1);
  EXPECT_EQ(loading.from_builds, 1);  // only the first load of "from"
  EXPECT_EQ(loading.engine.scenes().active_scene_name(), "target");
}

}  // namespace
}  // namespace ih::test
