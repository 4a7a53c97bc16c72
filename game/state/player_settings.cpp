/*
 * Keeps the settings screen's values in memory, in range, and in step with the preferences and the
 * engine. Two tables give each setting its key and range, and a setting's place in its table is
 * also its index in ints_ or floats_. Loading and setting both pass values through kept, raise
 * revision_ and end in apply, while get reads only the memory copy.
 */
#include "game/state/player_settings.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

namespace ih {

namespace {

template <class T>
struct Setting {
  const PrefKey<T>* key;
  T min, max;
};

// Every setting of the screen with its range; the values live in this order.
constexpr Setting<int32_t> k_ints[] = {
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
constexpr Setting<float> k_floats[] = {
    {&keys::field_of_view, 60.0f, 110.0f},
    {&keys::zoom_sensitivity, 0.1f, 2.0f},
    {&keys::pad_look_speed, 0.25f, 3.0f},
    {&keys::pad_dead_zone, 0.05f, 0.5f},
    {&keys::render_scale, 0.5f, 1.0f},
    {&keys::hud_scale, 0.75f, 1.5f},
    {&keys::voice_value, 0.0f, 1.0f},
};

// Picks the table at compile time, so read_all and set_value can serve both value types.
template <class T>
std::span<const Setting<T>> table() {
  if constexpr (std::is_same_v<T, float>) return k_floats;
  else return k_ints;
}

// Matches by name, not by address, and returns -1 for a key outside the table; callers must check
// before indexing.
template <class T>
int index_of(const PrefKey<T>& key) {
  const auto settings = table<T>();
  for (size_t i = 0; i < settings.size(); ++i) {
    if (settings[i].key->name == key.name) return static_cast<int>(i);
  }
  return -1;
}

/// The nearest offered cap (a hand-edited 75 holds at 60, 1000 at 240).
int nearest_cap(int value) {
  if (value <= 0) return 0;
  // Stands when a positive value lies below every positive cap. The last cap that fits wins, so
  // the list must rise for that to be the largest one.
  int best = PlayerSettings::k_frame_rate_caps[1];
  for (int cap : PlayerSettings::k_frame_rate_caps) {
    if (cap > 0 && cap <= value) best = cap;
  }
  return best;
}

int32_t kept(const Setting<int32_t>& s, int32_t value) {
  const int32_t v = std::clamp(value, s.min, s.max);
  return s.key->name == keys::frame_rate_cap.name ? nearest_cap(v) : v;
}

// NaN would pass through std::clamp unchanged, so non-finite values fall back to the key's
// default. A field of view of 150 becomes 110.
float kept(const Setting<float>& s, float value) {
  return std::isfinite(value) ? std::clamp(value, s.min, s.max) : s.key->absent;
}

int32_t stored(const PrefsStore& prefs, const PrefKey<int32_t>& key) { return prefs.get_int(key.name, key.absent); }
float stored(const PrefsStore& prefs, const PrefKey<float>& key) { return prefs.get_float(key.name, key.absent); }
void store(PrefsStore& prefs, const PrefKey<int32_t>& key, int32_t v) { prefs.set_int(key.name, v); }
void store(PrefsStore& prefs, const PrefKey<float>& key, float v) { prefs.set_float(key.name, v); }

/// Every setting of the table as the store holds it, kept in range (what was not is logged).
template <class T>
std::vector<T> read_all(const PrefsStore& prefs) {
  std::vector<T> values;
  for (const Setting<T>& s : table<T>()) {
    const T held = stored(prefs, *s.key);
    const T value = kept(s, held);
    // Only the memory copy is corrected; the store keeps the odd value, so each reload logs it
    // again.
    if (value != held) {
      Log::warning("settings: \"" + std::string(s.key->name) + "\" holds " + std::to_string(held) + "; " +
                   std::to_string(value) + " is used");
    }
    values.push_back(value);
  }
  return values;
}

}  // namespace

PlayerSettings::PlayerSettings(Engine& engine) : engine_(engine) { reload(); }

// Both lists must be filled before apply, which indexes them through get.
void PlayerSettings::reload() {
  ints_ = read_all<int32_t>(engine_.prefs());
  floats_ = read_all<float>(engine_.prefs());
  ++revision_;
  apply();
}

template <class T>
void PlayerSettings::set_value(const PrefKey<T>& key, T value, std::vector<T>& values) {
  const int i = index_of(key);
  if (i < 0) {
    Log::error("settings: \"" + std::string(key.name) + "\" is not a setting of the settings screen");
    return;
  }
  // The kept value is what gets stored: a frame rate cap of 75 is saved as 60.
  const T v = kept(table<T>()[static_cast<size_t>(i)], value);
  store(engine_.prefs(), key, v);
  values[static_cast<size_t>(i)] = v;
  ++revision_;
  apply();
}

void PlayerSettings::set(const keys::IntKey& key, int value) { set_value<int32_t>(key, value, ints_); }
void PlayerSettings::set(const keys::FloatKey& key, float value) { set_value<float>(key, value, floats_); }

// An unknown key gives its default without a log entry, unlike set.
int PlayerSettings::get(const keys::IntKey& key) const {
  const int i = index_of(key);
  return i < 0 ? key.absent : ints_[static_cast<size_t>(i)];
}

float PlayerSettings::get(const keys::FloatKey& key) const {
  const int i = index_of(key);
  return i < 0 ? key.absent : floats_[static_cast<size_t>(i)];
}

// Searches both tables; an unknown name gives 0 to 0.
std::pair<float, float> PlayerSettings::range(std::string_view key) {
  for (const Setting<int32_t>& s : k_ints) {
    if (s.key->name == key) return {static_cast<float>(s.min), static_cast<float>(s.max)};
  }
  for (const Setting<float>& s : k_floats) {
    if (s.key->name == key) return {s.min, s.max};
  }
  return {0.0f, 0.0f};
}

// Scales the tangent of the half angle, not the angle itself: 90 degrees across gives tan 45 = 1,
// times 9/16 = 0.5625, and so about 58.7 degrees vertically.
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

// The cast needs WindowMode to be numbered like the stored 0 to 2.
void PlayerSettings::apply() const {
  AppServices& app = engine_.app();
  app.window_mode = static_cast<WindowMode>(get(keys::window_mode));
  app.render_scale = get(keys::render_scale);
  app.vsync_override = get(keys::vsync);
  app.frame_rate_cap = get(keys::frame_rate_cap);
  // clamp_level acts on top of the table's 0 to 5; its result goes only to app, and the stored
  // choice stays.
  app.quality_level = app.quality.clamp_level(get(keys::quality_level));
}

}  // namespace ih
