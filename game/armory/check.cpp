/*
 * Switches its object's animator back on every frame, but holds off while the interstitial flag is
 * set.
 */
#include "game/armory/check.h"

#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "game/ads/Custom_Interstitial.h"

namespace ih {

void check::update() {
  if (Custom_Interstitial::custom_ins_started) return;
  Animator* animator = get_component<Animator>();
  if (animator && !animator->enabled()) animator->set_enabled(true);
}

}  // namespace ih
