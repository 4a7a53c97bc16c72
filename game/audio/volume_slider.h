#pragma once
// VolumeSlider: what the music and the sound volume sliders of a settings panel share. It
// shows its stored volume (0.5 when absent, which it then writes) and mirrors it in a
// run-wide volume; music_value and sound_value only say which.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/pref_keys.h"

namespace ih {

class Slider;

class VolumeSlider : public Component {
 public:
  static constexpr float k_first_value = 0.5f;

  /// The slider, range 0 to 1.
  Ref<Slider> sen_slider;

  /// Stores the slider's value (clamped to 0..1), then shows it again; bind the slider's
  /// value-changed event to it (message "on_slider_change").
  void on_slider_change();
  /// Loads the stored value into the slider and the run-wide volume.
  void set_value();

 protected:
  VolumeSlider(const keys::FloatKey& key, float& volume) : key_(key), volume_(volume) {}
  void on_enable() override;
  void start() override;
  static void bind(MessageTable& t);

 private:
  const keys::FloatKey& key_;
  float& volume_;
};

}  // namespace ih
