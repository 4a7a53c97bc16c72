/*
 * Switches its object off before release unless a flag exempts it; it never switches anything on.
 */
#include "game/ads/can_enable.h"

#include "engine/core/object.h"
#include "game/ads/read_date.h"

namespace ih {

void can_enable::hide_before_release() {
  if (!can_show_without_date && !read_date::dev_release && !is_language_changer_button) {
    game_object().set_active(false);
  }
}

}  // namespace ih
