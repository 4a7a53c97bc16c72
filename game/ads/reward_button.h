#pragma once
// A button that offers a reward for watching a video: a rounded button carrying the
// rewarded-video component, pressed by a click, Enter on its focus or the gamepad's A.
#include <string>

#include "engine/core/math.h"

namespace ih {

class Engine;
class Transform;
class reward_video_interface;

/// The button under `parent`; set the returned component's reward flag and targets.
reward_video_interface& reward_button(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                                      Vec2 position, Vec2 size, const std::string& label);

}  // namespace ih
