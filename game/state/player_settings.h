#pragma once
// PlayerSettings: the settings the player chooses on the settings screen, read from the
// preference store when the engine first asks for them, kept within their ranges, and
// applied at once: the engine's window, frame and quality settings here, the rest by the
// components that read them every frame (the look, the crosshair, the HUD, the soldiers).
// Every change bumps the revision, so a reader that caches can tell.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "game/state/pref_keys.h"

namespace ih {

enum class CrosshairStyle { Dot = 0, Cross = 1, Circle = 2 };
enum class TouchOverlay { Off = 0, On = 1, Automatic = 2 };
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

class PlayerSettings : public EngineService {
 public:
  /// Reads the store and applies what it holds.
  explicit PlayerSettings(Engine& engine);
  static PlayerSettings& of(Engine& engine) { return engine.service<PlayerSettings>(); }

  /// Reads every setting from the store again and applies them (every start does).
  void reload();
  /// Stores a setting (brought into its range), applies it and bumps the revision. A key that
  /// is not one of the player's settings is logged and ignored.
  void set(const keys::IntKey& key, int value);
  void set(const keys::FloatKey& key, float value);
  /// The setting as it stands (its range kept), or the key's absent value for a key that is
  /// not one of the player's settings.
  int get(const keys::IntKey& key) const;
  float get(const keys::FloatKey& key) const;
  /// The lowest and highest value a setting takes.
  static std::pair<float, float> range(std::string_view key);

  /// Goes up by one with every change.
  int revision() const { return revision_; }

  // ---- What the readers want -------------------------------------------------------------
  /// The camera's vertical field of view for the chosen degrees across a 16:9 view.
  float vertical_field_of_view() const;
  static float vertical_of(float degrees_across_16_9);
  float zoom_sensitivity() const { return get(keys::zoom_sensitivity); }
  bool invert_look() const { return get(keys::invert_look) != 0; }
  bool head_bob() const { return get(keys::head_bob) != 0; }
  CrosshairStyle crosshair_style() const { return static_cast<CrosshairStyle>(get(keys::crosshair_style)); }
  int crosshair_colour() const { return get(keys::crosshair_colour); }
  float pad_look_speed() const { return get(keys::pad_look_speed); }
  float pad_dead_zone() const { return get(keys::pad_dead_zone); }
  bool pad_vibration() const { return get(keys::pad_vibration) != 0; }
  Difficulty difficulty() const { return static_cast<Difficulty>(get(keys::difficulty)); }
  float hud_scale() const { return get(keys::hud_scale); }
  TouchOverlay touch_overlay() const { return static_cast<TouchOverlay>(get(keys::touch_overlay)); }
  float voice_volume() const { return get(keys::voice_value); }
  bool subtitles() const { return get(keys::subtitles) != 0; }
  /// Whether the touch controls show, given whether the player has touched the screen.
  bool touch_controls_shown(bool touched) const;

  /// Number of crosshair colour pairs; the style count is fixed by CrosshairStyle.
  static constexpr int k_crosshair_colours = 4;
  /// Frame-rate caps the screen offers (0: none).
  static constexpr int k_frame_rate_caps[] = {0, 30, 60, 90, 120, 144, 240};

 private:
  void apply() const;
  template <class T>
  void set_value(const PrefKey<T>& key, T value, std::vector<T>& values);

  Engine& engine_;
  std::vector<int32_t> ints_;
  std::vector<float> floats_;
  int revision_ = 0;
};

}  // namespace ih
