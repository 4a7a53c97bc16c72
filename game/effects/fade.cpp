/*
 * Looks up the animation player once at start; without one, fade_in does nothing. The message
 * table makes fade_in callable by name.
 */
#include "game/effects/fade.h"

#include "engine/core/object.h"
#include "engine/render/animation.h"

namespace ih {

void fade::start() { anim = Ref<Animation>(get_component<Animation>()); }

void fade::fade_in() {
  if (Animation* player = anim.get()) player->cross_fade(anim_name);
}

void fade::bind(MessageTable& t) { t.on("fade_in", &fade::fade_in); }

}  // namespace ih
