// The settings screen's values as the store holds them: kept within their ranges (a hand edit
// or a damaged store is logged and read as the nearest allowed value), a value of the wrong
// type read as unset, and the window, frame and quality ones handed to the engine.
#include "game/state/player_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ih {
namespace {

class PlayerSettingsTest : public ::testing::Test {
 protected:
  PlayerSettings& settings() { return PlayerSettings::of(engine); }
  bool warned_about(const std::string& key) {
    for (const LogLine& l : engine.log().lines()) {
      if (l.level == LogLevel::Warning && l.text.find("\"" + key + "\"") != std::string::npos) return true;
    }
    return false;
  }
  Engine engine{EngineOptions::quiet()};
};

TEST_F(PlayerSettingsTest, StoredValuesAreKeptInTheirRanges) {
  struct Case {
    const char* key;
    PrefValue stored;
    float read;
    bool warned;
  };
  const Case cases[] = {
      {"field_of_view", 200.0f, 110.0f, true},
      {"field_of_view", 75.5f, 75.5f, false},
      {"field_of_view", int32_t{90}, 91.49f, false},  // an int where a float belongs: unset
      {"zoom_sensitivity", 0.0f, 0.1f, true},
      {"pad_dead_zone", -1.0f, 0.05f, true},
      {"render_scale", std::nanf(""), 1.0f, true},
      {"hud_scale", 9.0f, 1.5f, true},
      {"difficulty", int32_t{7}, 2.0f, true},
      {"window_mode", int32_t{-3}, 0.0f, true},
      {"frame_rate_cap", int32_t{75}, 60.0f, true},   // the offered cap below it
      {"frame_rate_cap", int32_t{5000}, 240.0f, true},
      {"frame_rate_cap", int32_t{144}, 144.0f, false},
      {"subtitles", std::string("yes"), 0.0f, false},  // text where a flag belongs: unset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine.log().clear();
    std::visit([&](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, int32_t>) engine.prefs().set_int(c.key, v);
      else if constexpr (std::is_same_v<T, float>) engine.prefs().set_float(c.key, v);
      else engine.prefs().set_string(c.key, v);
    }, c.stored);
    settings().reload();
    const bool is_float = std::holds_alternative<float>(c.stored) || std::string(c.key) == "field_of_view";
    const float read = is_float ? settings().get(keys::FloatKey{c.key, 0.0f})
                                : static_cast<float>(settings().get(keys::IntKey{c.key, 0}));
    EXPECT_FLOAT_EQ(read, c.read);
    EXPECT_EQ(warned_about(c.key), c.warned);
  }
}

TEST_F(PlayerSettingsTest, ASettingIsStoredAndHandedToTheEngineAtOnce) {
  const int before = settings().revision();
  settings().set(keys::window_mode, 2);
  settings().set(keys::render_scale, 0.3f);  // below the range: its lowest
  settings().set(keys::vsync, 1);
  settings().set(keys::frame_rate_cap, 90);
  settings().set(keys::quality_level, 5);
  EXPECT_EQ(engine.app().window_mode, WindowMode::Fullscreen);
  EXPECT_FLOAT_EQ(engine.app().render_scale, 0.5f);
  EXPECT_EQ(engine.app().vsync_count(), 1);
  EXPECT_EQ(engine.app().frame_rate_cap, 90);
  EXPECT_EQ(engine.app().quality_level, 5);
  EXPECT_EQ(settings().revision(), before + 5);
  EXPECT_FLOAT_EQ(engine.prefs().get_float("render_scale"), 0.5f);
  EXPECT_EQ(engine.prefs().get_int("window_mode"), 2);
  // A key that is not one of the screen's is refused, not stored.
  settings().set(keys::total_coins, 5);
  EXPECT_FALSE(engine.prefs().has_key("total_coins"));
}

TEST_F(PlayerSettingsTest, TheFieldOfViewAcrossAWideScreenGivesTheCamerasHeight) {
  // Today's view, 60 degrees high, is 91.49 across 16:9; the range's ends and its middle.
  EXPECT_NEAR(PlayerSettings::vertical_of(keys::field_of_view.absent), 60.0f, 0.01f);
  EXPECT_NEAR(PlayerSettings::vertical_of(60.0f), 36.0f, 0.1f);
  EXPECT_NEAR(PlayerSettings::vertical_of(110.0f), 77.6f, 0.1f);
  EXPECT_NEAR(PlayerSettings::vertical_of(90.0f), 58.7f, 0.1f);
  EXPECT_NEAR(settings().vertical_field_of_view(), 60.0f, 0.01f);
}

TEST_F(PlayerSettingsTest, TheTouchControlsShowAsThePlayerChose) {
  for (const auto& [mode, untouched, touched] : {std::tuple{TouchOverlay::Off, false, false},
                                                 std::tuple{TouchOverlay::On, true, true},
                                                 std::tuple{TouchOverlay::Automatic, false, true}}) {
    settings().set(keys::touch_overlay, static_cast<int>(mode));
    EXPECT_EQ(settings().touch_controls_shown(false), untouched);
    EXPECT_EQ(settings().touch_controls_shown(true), touched);
  }
}

}  // namespace
}  // namespace ih
