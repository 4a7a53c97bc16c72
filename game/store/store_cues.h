#pragma once
// Small steps the store's components share: switching an optional panel and sending an
// interface cue to the main camera's sound player.
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace ih::store_cues {

/// Switches `panel` on or off; an empty reference is skipped.
inline void set_active(const Ref<Object>& panel, bool on) {
  if (Object* o = panel.get()) o->set_active(on);
}

/// An interface cue ("Click", "play_buy_sound"...) for the sound player on the main camera;
/// a scene without one stays quiet.
inline void cue(MessageId name) {
  if (Camera* camera = Camera::main()) {
    camera->game_object().send_message(name, {}, SendOptions::DontRequireReceiver);
  }
}

}  // namespace ih::store_cues
