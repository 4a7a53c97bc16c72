/*
 * Runs the sensitivity slider and the On/Off sprite button on a quiet engine, with objects built
 * by hand instead of a loaded scene. A slider value goes through a named message to the stored
 * preference, and from there to GameManager::SensitivityNew and PlayerLook::look_speed(). The
 * stored value is twice the slider's and the look speed twice the stored one. Preferences that
 * decide a control's first look are set before the first frame is stepped.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "game/kit/player/player_look.h"
#include "game/settings/sensitivity_value.h"
#include "game/settings/sprite_switch.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"

namespace ih::test {
namespace {

class SettingsControlsTest : public ::testing::Test {
 protected:
  SettingsControlsTest() : engine(EngineOptions::quiet()) {}

  /// A sensitivity slider bound as a settings panel binds it.
  sensitivity_value& sensitivity_slider() {
    Object& o = engine.create_object("SensitivitySlider");
    slider = &o.add_component<Slider>();
    auto& control = o.add_component<sensitivity_value>();
    control.sen_slider = Ref<Slider>(*slider);
    // The slider reaches the control by message name, so renaming the handler would still compile
    // here but moves would no longer be stored.
    slider->on_value_changed.add_message_listener(o, "on_slider_change");
    return control;
  }

  Engine engine;
  // Points into an object the engine holds; null until sensitivity_slider() has run.
  Slider* slider = nullptr;
};

TEST_F(SettingsControlsTest, FirstDisplayWritesTheDefaultSensitivity) {
  sensitivity_slider();
  engine.step_frame();
  EXPECT_FLOAT_EQ(Prefs::get(keys::sen_value), 1.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FLOAT_EQ(GameManager::SensitivityNew, 1.0f);
  EXPECT_FLOAT_EQ(PlayerLook::look_speed(), 2.0f);
}

TEST_F(SettingsControlsTest, StoredSensitivityIsShownAtHalfAndAppliedWhenEnabled) {
  Prefs::set(keys::sen_value, 1.6f);
  sensitivity_value& control = sensitivity_slider();
  engine.step_frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  EXPECT_FLOAT_EQ(PlayerLook::look_speed(), 3.2f);
  // Changed elsewhere (the other settings panel), shown again on the next enable.
  Prefs::set(keys::sen_value, 0.4f);
  // No frame is stepped after the toggle, so enabling alone has to reread the preference: 0.4
  // stored shows as 0.2.
  control.game_object().set_active(false);
  control.game_object().set_active(true);
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  EXPECT_FLOAT_EQ(GameManager::SensitivityNew, 0.4f);
}

TEST_F(SettingsControlsTest, SliderMovesStoreTwiceTheValueWithinTheRange) {
  sensitivity_slider();
  engine.step_frame();
  struct Case {
    float slider;
    float stored;
    float shown;  // where the slider snaps back to
  };
  // Stored values have a floor of 0.1: a slider at 0.02 doubles to 0.04, is stored as 0.1 and
  // snaps back to 0.05.
  const Case cases[] = {
      {0.0f, 0.1f, 0.05f}, {0.02f, 0.1f, 0.05f}, {0.3f, 0.6f, 0.3f},
      {1.0f, 2.0f, 1.0f},  {0.75f, 1.5f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    slider->set_value(c.slider);
    EXPECT_FLOAT_EQ(Prefs::get(keys::sen_value), c.stored);
    EXPECT_FLOAT_EQ(slider->value(), c.shown);
    EXPECT_FLOAT_EQ(PlayerLook::look_speed(), 2.0f * c.stored);
  }
}

TEST_F(SettingsControlsTest, SliderWiderThanItsRangeIsStillClampedToTwo) {
  sensitivity_slider();
  // With the slider's own maximum out of the way, the control's clamp is what limits the value:
  // 2.5 doubles to 5, is stored as 2, and the slider returns to 1.
  slider->set_max_value(3.0f);
  engine.step_frame();
  slider->set_value(2.5f);
  EXPECT_FLOAT_EQ(Prefs::get(keys::sen_value), 2.0f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

class SpriteSwitchTest : public SettingsControlsTest {
 protected:
  sprite_switch& button() {
    Object& o = engine.create_object("MusicButton");
    Object& on = engine.create_object("On", &o.transform());
    Object& off = engine.create_object("Off", &o.transform());
    auto& look = o.add_component<sprite_switch>();
    look.On = Ref<Object>(on);
    look.Off = Ref<Object>(off);
    return look;
  }
  static bool shows_on(const sprite_switch& look) { return look.On->active_self(); }
  static bool shows_off(const sprite_switch& look) { return look.Off->active_self(); }
};

TEST_F(SpriteSwitchTest, AtStartTheSoundSwitchDecidesEvenAMusicButtonsLook) {
  struct Case {
    const char* music;
    const char* sound;
    bool on_at_start;
    bool on_after_swap;   // "sprite_swap": the music rule
    bool on_after_swap2;  // "sprite_swap2": the sound rule
  };
  // "yes" means muted, so each rule shows On when its preference is "no". In the first row Sound
  // "no" gives On at start, Music "yes" then turns it off, and the sound rule brings it back.
  const Case cases[] = {
      {"yes", "no", true, false, true},
      {"no", "yes", false, true, false},
      {"yes", "yes", false, false, false},
      {"no", "no", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Music " << c.music << " Sound " << c.sound);
    Prefs::set(keys::Music, c.music);
    Prefs::set(keys::Sound, c.sound);
    sprite_switch& look = button();
    engine.step_frame();
    EXPECT_EQ(shows_on(look), c.on_at_start);
    // Exactly one of the two sprites may show after each step.
    EXPECT_NE(shows_on(look), shows_off(look));
    look.game_object().send_message("sprite_swap");
    EXPECT_EQ(shows_on(look), c.on_after_swap);
    EXPECT_NE(shows_on(look), shows_off(look));
    look.game_object().send_message("sprite_swap2");
    EXPECT_EQ(shows_on(look), c.on_after_swap2);
    // Each case builds a fresh button, because the look at start comes from a component's first
    // frame.
    engine.destroy(look.game_object());
  }
}

}  // namespace
}  // namespace ih::test
