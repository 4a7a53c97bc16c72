#pragma once
// The settings controls as the menu's settings panel and the mission's pause panel both show
// them: music and sound switch buttons with their on and off looks, and the look-sensitivity
// slider.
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

}  // namespace ih
