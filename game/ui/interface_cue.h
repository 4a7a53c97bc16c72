#pragma once
// Interface cues ("Click", "LockButton", ...) go to the main camera, where the interface sound
// player listens. A scene without a main camera simply stays silent.
#include "engine/core/message.h"

namespace ih {

/// Sends `cue` to the main camera's object; with DontRequireReceiver a camera without a sound
/// player is no error.
void send_interface_cue(MessageId cue, SendOptions options = SendOptions::RequireReceiver);

}  // namespace ih
