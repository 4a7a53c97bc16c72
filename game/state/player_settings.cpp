#include "game/state/player_settings.h"

#include <algorithm>
#include <cmath>

namespace ih {

namespace {

struct IntSetting {
  const keys::IntKey* key;
  int min, max;
};
struct FloatSetting {
  const keys::FloatKey* key;
  float min, max;
};

// Every setting of the screen with its range; the values live in this order.
constexpr IntSetting k_ints[] = {
    {&keys::invert_look, 0, 1},
    {&keys::head_bob, 0, 1},
    {&keys::crosshair_style, 0, 2},
    {&keys::crosshair_colour, 0, PlayerSettings::k_crosshair_colours - 1},
    {&keys::pad_vibration, 0, 1},
    {&keys::difficulty, 0, 2},
    {&keys::window_mode, 0, 2},
    {&keys::vsync, 0, 1},
    {&keys::frame_rate_cap, 0, 240},
    {&keys::quality_level, 0, 5},
    {&keys::touch_overlay, 0, 2},
    {&keys::subtitles, 0, 1},
};
constexpr FloatSetting k_floats[] = {
    {&keys::field_of_view, 60.0f, 110.0f},
    {&keys::zoom_sensitivity, 0.1f, 2.0f},
    {&keys::pad_look_speed, 0.25f, 3.0f},
    {&keys::pad_dead_zone, 0.05f, 0.5f},
    {&keys::render_scale, 0.5f, 1.0f},
    {&keys::hud_scale, 0.75f, 1.5f},
    {&keys::voice_value, 0.0f, 1.0f},
};

int index_of(const keys::IntKey& key) {
  for (size_t i = 0; i < std::size(k_ints); ++i) {
    if (k_ints[i].key->name == key.name) return static_cast<int>(i);
  }
  return -1;
}

int index_of(const keys::FloatKey& key) {
  for (size_t i = 0; i < std::size(k_floats); ++i) {
    if (k_floats[i].key->name == key.name) return static_cast<int>(i);
  }
  return -1;
}

/// The nearest offered cap (a hand-edited 75 holds at 60, 1000 at 240).
int nearest_cap(int value) {
  if (value <= 0) return 0;
  int best = PlayerSettings::k_frame_rate_caps[1];
  for (int cap : PlayerSettings::k_frame_rate_caps) {
    if (cap > 0 && cap <= value) best = cap;
  }
  return best;
}

int kept(const IntSetting& s, int value) {
  const int v = std::clamp(value, s.min, s.max);
  return s.key->name == keys::frame_rate_cap.name ? nearest_cap(v) : v;
}

float kept(const FloatSetting& s, float value) {
  return std::isfinite(value) ? std::clamp(value, s.min, s.max) : s.key->absent;
}

}  // namespace

PlayerSettings::PlayerSettings(Engine& engine) : engine_(engine) { reload(); }

void PlayerSettings::reload() {
  const PrefsStore& prefs = engine_.prefs();
  ints_.clear();
  floats_.clear();
  for (const IntSetting& s : k_ints) {
    const int stored = prefs.get_int(s.key->name, s.key->absent);
    const int value = kept(s, stored);
    if (value != stored) {
      Log::warning("settings: \"" + std::string(s.key->name) + "\" holds " + std::to_string(stored) + "; " +
                   std::to_string(value) + " is used");
    }
    ints_.push_back(value);
  }
  for (const FloatSetting& s : k_floats) {
    const float stored = prefs.get_float(s.key->name, s.key->absent);
    const float value = kept(s, stored);
    if (value != stored) {
      Log::warning("settings: \"" + std::string(s.key->name) + "\" holds " + std::to_string(stored) + "; " +
                   std::to_string(value) + " is used");
    }
    floats_.push_back(value);
  }
  ++revision_;
  apply();
}

void PlayerSettings::set(const keys::IntKey& key, int value) {
  const int i = index_of(key);
  if (i < 0) {
    Log::error("settings: \"" + std::string(key.name) + "\" is not a setting of the settings screen");
    return;
  }
  const int v = kept(k_ints[static_cast<size_t>(i)], value);
  engine_.prefs().set_int(key.name, v);
  ints_[static_cast<size_t>(i)] = v;
  ++revision_;
  apply();
}

void PlayerSettings::set(const keys::FloatKey& key, float value) {
  const int i = index_of(key);
  if (i < 0) {
    Log::error("settings: \"" + std::string(key.name) + "\" is not a setting of the settings screen");
    return;
  }
  const float v = kept(k_floats[static_cast<size_t>(i)], value);
  engine_.prefs().set_float(key.name, v);
  floats_[static_cast<size_t>(i)] = v;
  ++revision_;
  apply();
}

int PlayerSettings::get(const keys::IntKey& key) const {
  const int i = index_of(key);
  return i < 0 ? key.absent : ints_[static_cast<size_t>(i)];
}

float PlayerSettings::get(const keys::FloatKey& key) const {
  const int i = index_of(key);
  return i < 0 ? key.absent : floats_[static_cast<size_t>(i)];
}

std::pair<float, float> PlayerSettings::range(std::string_view key) {
  for (const IntSetting& s : k_ints) {
    if (s.key->name == key) return {static_cast<float>(s.min), static_cast<float>(s.max)};
  }
  for (const FloatSetting& s : k_floats) {
    if (s.key->name == key) return {s.min, s.max};
  }
  return {0.0f, 0.0f};
}

float PlayerSettings::vertical_of(float degrees_across_16_9) {
  constexpr float k_to_radians = 3.14159265f / 180.0f;
  const float half = std::tan(degrees_across_16_9 * 0.5f * k_to_radians) * (9.0f / 16.0f);
  return 2.0f * std::atan(half) / k_to_radians;
}

float PlayerSettings::vertical_field_of_view() const {
  return vertical_of(get(keys::field_of_view));
}

bool PlayerSettings::touch_controls_shown(bool touched) const {
  switch (touch_overlay()) {
    case TouchOverlay::Off: return false;
    case TouchOverlay::On: return true;
    case TouchOverlay::Automatic: break;
  }
  return touched;
}

void PlayerSettings::apply() const {
  AppServices& app = engine_.app();
  app.window_mode = static_cast<WindowMode>(get(keys::window_mode));
  app.render_scale = get(keys::render_scale);
  app.vsync_override = get(keys::vsync);
  app.frame_rate_cap = get(keys::frame_rate_cap);
  app.quality_level = app.quality.clamp_level(get(keys::quality_level));
}

}  // namespace ih
