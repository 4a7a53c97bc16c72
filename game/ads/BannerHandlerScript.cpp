/*
 * Counts frames down and, when the count runs out, messages the house banner to close or show
 * again.
 */
#include "game/ads/BannerHandlerScript.h"

#include "engine/core/object.h"
#include "game/ads/AdManager.h"

namespace ih {

void BannerHandlerScript::bind(MessageTable& t) { t.on(k_can_do_check, &BannerHandlerScript::set_can_do_check); }

void BannerHandlerScript::update() {
  if (!CanDoCHeck) return;
  // With no banner set the count keeps falling, so the test repeats each frame until there is one.
  if (count <= 1) {
    if (Component* banner = banner_script.get()) {
      banner->game_object().send_message(AdManager::IsBannerOnScreen ? k_close_btn_banner : k_on_btn_banner, {},
                                         SendOptions::DontRequireReceiver);
      // The decrement below also runs this frame, so 60 becomes 59 and the next check comes 59
      // frames later.
      count = k_check_frames;
    }
  }
  --count;
}

}  // namespace ih
