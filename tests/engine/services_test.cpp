/*
 * Exercises the engine's outside services: address checking and opening, typed preferences, frame
 * pacing, vibration and the handover of a backend. Calls such as Application::open_url and
 * Prefs::set_int name no engine, so those tests build an Engine first and read the effects back
 * through its log, its opener or its store. Frame pacing and vibration need only a bare
 * AppServices.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ih::test {
namespace {

TEST(OpenableUrl, AcceptsStoreAndWebAddressesOnly) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"market://details?id=com.maker.game_2", true},
      {"market://details?id=com.maker;rm -rf", false},
      {"market://details?id=", false},
      {"itms-apps://itunes.example/app/id1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:///nohost", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_openable_url(c.url), c.ok) << c.url;
}

TEST(Application, OpenUrlGoesThroughTheCheckAndTheOpener) {
  Engine engine(quiet_options());
  std::vector<std::string> opened;
  engine.app().set_url_opener([&](const std::string& u) { opened.push_back(u); });
  Application::open_url("https://example.org");
  // Carries an unaccepted scheme and a newline together, since a warning that printed the address
  // raw would start a second log line at "forged line".
  Application::open_url("file:///etc/shadow\nforged line");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org"});
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "refused to open the address"));
  EXPECT_FALSE(engine.log().contains("\nforged")) << "a refused address cannot add log lines";
}

TEST(Prefs, TypedReadsFallBackOnMismatchAndCommitOncePerFrame) {
  auto store = std::make_unique<MemoryPrefsStore>();
  // Taken before the moves give the store away, because `store` is null afterwards and the
  // counters can be reached only through this pointer.
  MemoryPrefsStore* raw = store.get();
  EngineOptions options = quiet_options();
  options.prefs = std::move(store);
  Engine engine(std::move(options));
  Prefs::set_int("total_coins", 10);
  Prefs::set_string("Music", "yes");
  EXPECT_EQ(Prefs::get_float("total_coins", 7.5f), 7.5f) << "another type reads as the default";
  EXPECT_EQ(Prefs::get_string("total_coins", "d"), "d");
  EXPECT_EQ(Prefs::get_int("Music", 3), 3);
  EXPECT_EQ(Prefs::get_int("total_coins"), 10);
  // Two writes wait, one per key set above; the mismatched reads added none. The frame step then
  // folds both into a single commit.
  EXPECT_EQ(raw->pending_writes(), 2u);
  engine.step_frame();
  EXPECT_EQ(raw->pending_writes(), 0u);
  EXPECT_EQ(raw->commits(), 1);
  engine.step_frame();
  EXPECT_EQ(raw->commits(), 1) << "a frame without writes commits nothing";
}

TEST(Prefs, ATypedHasSeesOnlyItsOwnTypeAndLogsAMismatch) {
  Engine engine(quiet_options());
  // The stored values below differ from these defaults, 4 against 0 for the level, so a fallback
  // cannot pass for a real read.
  constexpr PrefKey<int32_t> level{"levels_unlocked", 0};
  constexpr PrefKey<float> volume{"music_value", 0.0f};
  constexpr PrefKey<std::string_view> music{"Music", "no"};
  EXPECT_FALSE(Prefs::has(level));
  Prefs::set_int("levels_unlocked", 4);
  Prefs::set_float("music_value", 0.5f);
  Prefs::set_string("Music", "yes");
  EXPECT_TRUE(Prefs::has(level));
  EXPECT_TRUE(Prefs::has(volume));
  EXPECT_TRUE(Prefs::has(music));
  EXPECT_FALSE(engine.log().contains("reads as absent"));

  // A key holding another type is absent to its typed readers, with a line saying so.
  Prefs::set_string("levels_unlocked", "4");
  Prefs::set_int("music_value", 1);
  Prefs::set_float("Music", 1.0f);
  EXPECT_FALSE(Prefs::has(level));
  EXPECT_FALSE(Prefs::has(volume));
  EXPECT_FALSE(Prefs::has(music));
  // The stored text is "4", yet the int read gives the default 0: a value of another type is not
  // converted.
  EXPECT_EQ(Prefs::get(level), 0);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "\"levels_unlocked\" holds string, not int"));
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "\"music_value\" holds int, not float"));
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "\"Music\" holds float, not string"));
  EXPECT_TRUE(Prefs::has_key("levels_unlocked")) << "the untyped test still sees the key";
}

TEST(Application, TheFrameRateHoldsUnderThePlayersCap) {
  // A target of -1 means no target and a cap of 0 means no cap; with both set, the smaller one is
  // the limit.
  struct Case {
    int target, cap, limit;
  };
  const Case cases[] = {
      {-1, 0, -1},   // neither: free running
      {60, 0, 60},   // the scene's target alone
      {-1, 30, 30},  // the cap alone
      {60, 30, 30},  // the cap below the target wins
      {60, 144, 60}, // a cap above the target changes nothing
  };
  AppServices app;
  for (const Case& c : cases) {
    app.target_frame_rate = c.target;
    app.frame_rate_cap = c.cap;
    EXPECT_EQ(app.frame_rate_limit(), c.limit) << c.target << " under " << c.cap;
  }
  // The player's vsync, once chosen, stands over the quality settings'.
  app.quality.vsync_count = 0;
  // No override is chosen yet, so the quality setting's 0 shows through.
  EXPECT_EQ(app.vsync_count(), 0);
  app.vsync_override = 1;
  EXPECT_EQ(app.vsync_count(), 1);
  // Vibrating shakes what the platform plugged in, and counts either way.
  int shaken = 0;
  // No vibrator is set yet, which is why two calls are counted but only one shakes.
  app.vibrate();
  app.set_vibrator([&] { ++shaken; });
  app.vibrate();
  EXPECT_EQ(app.vibrations(), 2);
  EXPECT_EQ(shaken, 1);
}

}  // namespace
TEST(Engine, ABackendIsToldWhenTheEngineLetsGoOfIt) {
  // A backend that hooked itself into the engine must unhook before either ends.
  struct CountingBackend : FrameBackend {
    int detached = 0;
    void detach(Engine&) override { ++detached; }
  };
  Engine engine(EngineOptions::quiet());
  CountingBackend first, second;
  engine.set_backend(&first);
  // Setting the same backend again is no handover, so it must not be detached.
  engine.set_backend(&first);
  EXPECT_EQ(first.detached, 0);
  engine.set_backend(&second);
  EXPECT_EQ(first.detached, 1);
  // The backends are declared after the engine and so destroyed before it; clearing the pointer
  // here lets go of `second` while it still exists.
  engine.set_backend(nullptr);
  EXPECT_EQ(second.detached, 1);
  EXPECT_EQ(first.detached, 1);
}

}  // namespace ih::test
