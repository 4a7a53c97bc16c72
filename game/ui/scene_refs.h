#pragma once
// Small steps screens repeat on their scene references: switching an optional object, showing
// a number on an optional label, and sending an interface cue that may go unheard.
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/interface_cue.h"

namespace ih::ui {

/// Switches `object` on or off; an empty reference is skipped.
inline void set_active(const Ref<Object>& object, bool on) {
  if (Object* o = object.get()) o->set_active(on);
}

/// Shows `value` as a decimal integer on `label`; an empty reference is skipped.
inline void show_number(const Ref<Text>& label, int value) {
  if (Text* t = label.get()) t->text = std::to_string(value);
}

/// An interface cue for the main camera's sound player; a scene without one stays quiet.
inline void cue(MessageId name) { send_interface_cue(name, SendOptions::DontRequireReceiver); }

}  // namespace ih::ui
