/*
 * Checks that a notice stays on screen for as long as preferences can't be saved, and goes once a
 * save works. The fixture gives the engine a store that can refuse saves, then changes a
 * preference and steps frames. Saving happens at the end of a frame, so a failure or recovery
 * shows in the labels one frame later. Labels and log lines are counted separately, because the
 * notice is drawn anew in each frame while the log reports a lasting failure once.
 */
#include "engine/prefs/unsaved_notice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/ui/gui.h"

namespace ih {
namespace {

/// A store whose disk can be made to refuse every save.
class SwitchableStore final : public PrefsStore {
 public:
  bool refuse = false;

 protected:
  bool persist(const std::map<std::string, PrefValue, std::less<>>&) override { return !refuse; }
};

class UnsavedNoticeTest : public ::testing::Test {
 protected:
  // options() runs while engine is being initialized and sets store as a side effect.
  UnsavedNoticeTest() : engine(options()) {
    for (const char* name : {"menu", "mission"}) {
      engine.scenes().register_scene(name, {[](Engine& e) { e.create_object("Thing"); }, {}});
    }
    engine.scenes().load_scene_now("menu");
  }
  EngineOptions options() {
    EngineOptions o = EngineOptions::quiet();
    auto owned = std::make_unique<SwitchableStore>();
    // The raw pointer has to be taken before the move, which empties owned. It stays usable while
    // the engine keeps the store.
    store = owned.get();
    o.prefs = std::move(owned);
    return o;
  }
  /// The notices among this frame's labels.
  std::vector<GuiLabel> notices() const {
    std::vector<GuiLabel> found;
    for (const GuiLabel& l : Gui::labels(engine)) {
      if (l.text == k_unsaved_notice_text) found.push_back(l);
    }
    return found;
  }
  size_t warnings() {
    size_t n = 0;
    for (const auto& line : engine.log().lines()) {
      // The comparison adds 0 or 1, so a log line counts once however often it holds the phrase.
      n += line.text.find("could not be saved") != std::string::npos;
    }
    return n;
  }

  // Must stay declared before engine: members are initialized in this order, and a later nullptr
  // would overwrite the pointer that options() has just set.
  SwitchableStore* store = nullptr;
  Engine engine;
};

TEST_F(UnsavedNoticeTest, EveryFrameOfEverySceneShowsItWhileSavingFails) {
  engine.prefs().set_int("total_coins", 5);
  engine.step_frame();
  EXPECT_TRUE(notices().empty()) << "saving works";

  store->refuse = true;
  engine.step_frame();
  EXPECT_TRUE(notices().empty()) << "nothing waited to be saved, so nothing is lost";
  engine.prefs().set_int("total_coins", 6);
  engine.step_frame();  // its save fails at the end of the frame
  for (const char* scene : {"menu", "mission"}) {
    // Loading replaces the scene's objects, so the notice can't depend on anything a scene
    // creates.
    engine.scenes().load_scene_now(scene);
    for (int i = 0; i < 30; ++i) {
      engine.step_frame();
      ASSERT_EQ(notices().size(), 1u) << scene << " frame " << i;
    }
  }
  EXPECT_EQ(warnings(), 1u) << "the log says it once, not every frame";
  // This failed attempt logs a warning of its own, which is why the final count is 3 and not 2.
  EXPECT_FALSE(engine.shutdown()) << "the last save failed too";

  // A save that works again takes the notice away; failing anew is news again.
  store->refuse = false;
  // The first frame still shows the notice and saves at its end; the second is the first one drawn
  // after the success.
  engine.step_frame();
  engine.step_frame();
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(engine.shutdown());
  store->refuse = true;
  // A changed value is needed, since without a pending change no save is tried and none can fail.
  engine.prefs().set_int("total_coins", 7);
  engine.run_frames(2);
  EXPECT_EQ(notices().size(), 1u);
  EXPECT_EQ(warnings(), 3u);  // the second failure and the failed save at quit
}

TEST_F(UnsavedNoticeTest, ASmallReadablePanelAtTheTopCentreOfAnyScreen) {
  store->refuse = true;
  engine.prefs().set_int("total_coins", 5);
  for (const Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(640, 480)}) {
    Gui::set_screen_size(engine, screen);
    // Two frames again: on the first pass the save fails at the end of frame one, and frame two
    // draws the notice.
    engine.run_frames(2);
    ASSERT_EQ(notices().size(), 1u);
    const GuiLabel notice = notices()[0];
    EXPECT_FLOAT_EQ(notice.rect.x + notice.rect.width / 2, screen.x / 2);
    EXPECT_EQ(notice.rect.y, 0.0f);
    EXPECT_GE(notice.rect.x, 0.0f);
    EXPECT_LE(notice.rect.width, screen.x);
    // The limit is strict: at 640 by 480 the panel must be less than 40 high, at 1280 by 720 less
    // than 60.
    EXPECT_LT(notice.rect.height, screen.y / 12) << "it must not cover the game";
    EXPECT_GE(notice.font_size, 14);
    EXPECT_GT(notice.background.a, 0.5f) << "readable over any picture";
  }
}

}  // namespace
}  // namespace ih
