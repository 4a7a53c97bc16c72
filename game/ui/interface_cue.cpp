/*
 * Looks up the main camera on every call, so no camera reference is kept between cues.
 */
#include "game/ui/interface_cue.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace ih {

void send_interface_cue(MessageId cue, SendOptions options) {
  if (Camera* camera = Camera::main()) camera->game_object().send_message(cue, {}, options);
}

}  // namespace ih
