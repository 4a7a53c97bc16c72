#pragma once
// Small steps the HUD repeats on its scene references: switching an optional object, showing
// a number on an optional label, and sending an interface cue to the main camera.
#include <string>

#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace ih::hud {

/// Switches `object` on or off; an empty reference is skipped.
inline void set_active(const Ref<Object>& object, bool on) {
  if (Object* o = object.get()) o->set_active(on);
}

/// Shows `value` as a decimal integer on `label`; an empty reference is skipped.
inline void show_number(const Ref<Text>& label, int value) {
  if (Text* t = label.get()) t->text = std::to_string(value);
}

/// An interface cue ("Click", "play_click_sound"...) for the sound player on the main camera;
/// a scene without a sound player simply stays quiet.
inline void cue(MessageId name) {
  if (Camera* camera = Camera::main()) {
    camera->game_object().send_message(name, {}, SendOptions::DontRequireReceiver);
  }
}

}  // namespace ih::hud
