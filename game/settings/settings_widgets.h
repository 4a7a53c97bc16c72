#pragma once
// The settings controls as the menu's settings panel and the mission's pause panel both show
// them: music and sound switch buttons with their on and off looks, the music and sound
// volume sliders and the look-sensitivity slider.
#include <string>

#include "engine/core/math.h"

namespace ih {

class Button;
class Engine;
class Object;
class Slider;
class Transform;

/// A switch button whose "On" and "Off" looks are children driven by sprite_switch; a click
/// sends `operation` to `target` with the button itself as the argument.
Button& build_switch_button(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                            Vec2 position, Vec2 size, const std::string& caption, Object& target,
                            const char* operation);
/// The look-sensitivity slider (sensitivity_value on a 0..1 slider).
Slider& build_sensitivity_slider(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size);
/// The music volume slider when `music` (music_value), else the sound volume slider
/// (sound_value), on a 0..1 slider.
Slider& build_volume_slider(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                            bool music);

/// The music and the sound rows of a settings card: each its switch button (sending
/// "music_clicked" or "sound_clicked" to `target`) beside its volume slider, `width` wide and
/// centred, the first row's top edge `top` below the card's top edge.
void build_audio_rows(Engine& engine, Transform& card, float top, float width, Object& target);

}  // namespace ih
