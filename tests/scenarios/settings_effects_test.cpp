// Every setting of the settings screen, one row each: its key read back from the store as
// every start reads it, and what it changes in a running mission, seen on the mission's own
// objects; set back through the settings (as the screen sets it) it is stored again and the
// mission is as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/aiming/crosshair_shape.h"
#include "game/audio/interactive_sound_player.h"
#include "game/controls/key_bindings.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_input.h"
#include "game/kit/player/player_look.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/touch/touch_controls.h"
#include "game/state/player_settings.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

std::string number(float v, int decimals = 2) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

class SettingsEffects;

/// A setting: its key, the value a player picks, and what a mission shows with the default
/// and with that value.
struct EffectCase {
  const char* key;
  const char* type;  ///< "int", "float" or "string", as the store holds it
  const char* value;
  const char* default_value;
  const char* effect_default;
  const char* effect_chosen;
  std::function<std::string(SettingsEffects&)> observe;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.key << " = " << c.value; }

class SettingsEffects : public test::GameConsoleTest, public ::testing::WithParamInterface<EffectCase> {
 public:
  using GameConsoleTest::engine;
  using GameConsoleTest::run;
  FpsPlayer& player() { return *engine.find_object_of_type<FpsPlayer>(); }
  PlayerInput& input() { return *player().input(); }
  /// Yaw turned by one frame of `axis` at `value`.
  float turn_by(const char* axis, float value) {
    const float before = player().look()->yaw();
    engine.input().set_axis(axis, value);
    engine.step_frame();
    engine.input().set_axis(axis, 0.0f);
    float d = player().look()->yaw() - before;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
  }
  /// How far the camera dips and rises while the player walks forward for a second.
  float camera_bob() {
    PlayerIntent walk;
    walk.move = {0, 1};
    input().set_script(walk);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
      engine.step_frame();
      const float y = player().camera->transform().local_position().y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    input().set_script(std::nullopt);
    return high - low;
  }
  /// The volume of a spoken cue as the voice player starts it (once the cues before it have
  /// played out).
  std::string voice_cue() {
    run("advance 6");
    run("send tag:interactive_sound play_open_fire");
    run("frames 1");
    const auto* voice = engine.find_object_of_type<interactive_sound_player>();
    const std::vector<AudioVoice> voices = voice->get_component<AudioSource>()->voices();
    return voices.empty() ? "silent" : number(voices.back().volume);
  }
  void start_mission() {
    // Sound at full volume, so a voice's own volume shows as it is.
    ASSERT_EQ(run("prefs set float sound_value 1"), "ok");
    ASSERT_EQ(run("load 1"), "ok");
    ASSERT_TRUE(frames_until([&] { return run("active /PanelsCanvas/StartPanel") == "true"; }));
    ASSERT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
    run("frames 3");
  }
};

const EffectCase k_cases[] = {
    {"field_of_view", "float", "110", "91.49", "60.0", "77.6",
     [](SettingsEffects& t) { return number(t.player().camera->field_of_view, 1); }},
    {"zoom_sensitivity", "float", "0.5", "1", "1.00", "0.50",
     [](SettingsEffects& t) {
       // Turning while aiming against turning without, at one field of view (the zoom's own
       // slowing aside).
       PlayerLook& look = *t.player().look();
       Camera& camera = *t.player().camera;
       const auto turn_rate = [&](bool aiming) {
         PlayerIntent intent;
         intent.aim = aiming;
         t.input().set_script(intent);
         t.engine.step_frame();
         camera.field_of_view = look.reference_fov;
         return look.degrees_per_look_unit();
       };
       const float plain = turn_rate(false);
       const float zoomed = turn_rate(true);
       t.input().set_script(std::nullopt);
       return number(zoomed / plain);
     }},
    {"invert_look", "int", "1", "0", "down", "up",
     [](SettingsEffects& t) {
       const float before = t.player().look()->pitch();
       t.turn_by("Mouse Y", -5.0f);  // the mouse pulled back
       return t.player().look()->pitch() > before ? "down" : "up";
     }},
    {"head_bob", "int", "0", "1", "bobs", "still",
     [](SettingsEffects& t) { return t.camera_bob() > 0.001f ? "bobs" : "still"; }},
    {"crosshair_style", "int", "0", "1", "cross", "dot",
     [](SettingsEffects& t) {
       t.run("frames 1");
       const auto* shape = t.engine.find_object_of_type<CrosshairShape>();
       return shape->style() == CrosshairStyle::Cross && t.run("active /HudCanvas/Crosshair/Bar0") == "true" ? "cross"
                                                                                                                : "dot";
     }},
    {"crosshair_colour", "int", "2", "0", "1.00 1.00 1.00", "0.94 0.89 0.26",
     [](SettingsEffects& t) {
       // At the sky, over no enemy.
       t.player().look()->set_pitch(-80.0f);
       t.run("frames 1");
       const Color c = t.engine.find_object_of_type<CrosshairShape>()->game_object().get_component<Image>()->color;
       return number(c.r) + " " + number(c.g) + " " + number(c.b);
     }},
    {"pad_look_speed", "float", "2", "1", "1.00", "2.00",
     [](SettingsEffects& t) { return number(t.turn_by("Look X", 1.0f)); }},
    {"pad_dead_zone", "float", "0.5", "0.2", "moves", "rests",
     [](SettingsEffects& t) {
       t.engine.input().set_axis("Move Y", 0.4f);
       t.engine.step_frame();
       t.engine.input().set_axis("Move Y", 0.0f);
       return t.input().intent_so_far().move.y > 0.0f ? "moves" : "rests";
     }},
    {"pad_vibration", "int", "0", "1", "1", "0",
     [](SettingsEffects& t) {
       const int before = t.engine.app().vibrations();
       DamageInfo hit;
       hit.amount = 1.0f;
       t.player().take_damage(hit);
       return std::to_string(t.engine.app().vibrations() - before);
     }},
    {"difficulty", "int", "0", "1", "0.50", "0.30",
     [](SettingsEffects& t) {
       t.run("frames 1");
       return number(t.engine.find_object_of_type<SoldierAI>()->accuracy.at_near);
     }},
    {"window_mode", "int", "1", "0", "0", "1", [](SettingsEffects& t) { return std::to_string(static_cast<int>(t.engine.app().window_mode)); }},
    {"render_scale", "float", "0.5", "1", "1.00", "0.50", [](SettingsEffects& t) { return number(t.engine.app().render_scale); }},
    {"vsync", "int", "1", "0", "0", "1", [](SettingsEffects& t) { return std::to_string(t.engine.app().vsync_count()); }},
    {"frame_rate_cap", "int", "30", "0", "uncapped", "30",
     [](SettingsEffects& t) {
       const int limit = t.engine.app().frame_rate_limit();
       return limit == t.engine.app().target_frame_rate ? std::string("uncapped") : std::to_string(limit);
     }},
    {"quality_level", "int", "4", "2", "2", "4", [](SettingsEffects& t) { return std::to_string(t.engine.app().quality_level); }},
    {"hud_scale", "float", "1.5", "1", "1080", "720",
     [](SettingsEffects& t) {
       t.run("frames 1");
       Object* hud = t.engine.find_path("/HudCanvas");
       return std::to_string(static_cast<int>(std::lround(hud->get_component<Canvas>()->reference_resolution.y)));
     }},
    {"touch_overlay", "int", "1", "2", "hidden", "shown",
     [](SettingsEffects& t) {
       t.run("frames 1");
       return t.engine.find_object_of_type<TouchControls>(true)->touch_layer->active_self() ? "shown" : "hidden";
     }},
    {"voice_value", "float", "0.25", "1", "1.00", "0.25", [](SettingsEffects& t) { return t.voice_cue(); }},
    {"subtitles", "int", "1", "0", "none", "Open fire!",
     [](SettingsEffects& t) {
       t.voice_cue();
       return t.run("active /HudCanvas/Subtitle") == "true" ? t.run("text /HudCanvas/Subtitle/Words") : "none";
     }},
    {"bind_jump", "string", "WheelUp,None", "Space,None", "Space jumps", "the wheel jumps",
     [](SettingsEffects& t) {
       t.engine.input().pulse(KeyCode::WheelUp);
       t.engine.step_frame();
       const bool wheel = t.input().intent_so_far().jump;
       t.engine.step_frame();
       t.engine.input().press(KeyCode::Space);
       t.engine.step_frame();
       t.engine.input().release(KeyCode::Space);
       const bool space = t.input().intent_so_far().jump;
       t.engine.step_frame();
       return wheel && !space ? "the wheel jumps" : space && !wheel ? "Space jumps" : "both or neither";
     }},
};

TEST_P(SettingsEffects, TheStoredValueIsReadAtStartAndTakesEffect) {
  const EffectCase& c = GetParam();
  start_mission();
  EXPECT_EQ(c.observe(*this), c.effect_default) << "with the default";

  // Stored, as a later start finds it, and read as every start reads the settings.
  ASSERT_EQ(run(std::string("prefs set ") + c.type + " " + c.key + " " + c.value), "ok");
  PlayerSettings::of(engine).reload();
  KeyBindings::of(engine).reload();
  run("frames 1");
  EXPECT_EQ(c.observe(*this), c.effect_chosen) << "with " << c.value;

  // Back to the default through the settings, as the screen sets it: at once, and stored.
  const std::string key = c.key;
  const std::string type = c.type;
  if (key.starts_with("bind_")) {
    KeyBindings::of(engine).reset_to_defaults();
  } else if (type == "int") {
    PlayerSettings::of(engine).set(keys::IntKey{key, 0}, std::stoi(c.default_value));
  } else {
    PlayerSettings::of(engine).set(keys::FloatKey{key, 0.0f}, std::stof(c.default_value));
  }
  const std::string stored = run("prefs get " + key);
  EXPECT_EQ(stored.substr(0, stored.find(' ')), type);
  if (type == "float") {
    EXPECT_FLOAT_EQ(std::stof(stored.substr(6)), std::stof(c.default_value));
  } else {
    EXPECT_EQ(stored, type + " " + c.default_value);
  }
  run("frames 1");
  EXPECT_EQ(c.observe(*this), c.effect_default) << "set back";
}

INSTANTIATE_TEST_SUITE_P(EverySetting, SettingsEffects, ::testing::ValuesIn(k_cases),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace ih
