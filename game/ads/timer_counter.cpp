/*
 * Each frame the time left is worked out afresh from an end time fixed on enabling, so frame
 * errors never add up.
 */
#include "game/ads/timer_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ih {

void timer_counter::on_enable() {
  max_time = total_time;
  end_time = Time::realtime_since_startup() + total_time;
  if (Image* own = get_component<Image>()) filling_image = Ref<Image>(*own);
}

void timer_counter::update() {
  // Restoring the full length matters because on_enable() takes total_time as the length of the
  // next run.
  if (total_time <= 0.0f) {
    game_object().set_active(false);
    total_time = max_time;
    return;
  }
  total_time = end_time - Time::realtime_since_startup();
  if (Image* fill = filling_image.get()) fill->set_fill_amount(std::clamp(total_time / max_time, 0.0f, 1.0f));
  if (Text* text = counter_text.get()) {
    // Only the part within a minute shows: 75 seconds left reads 15.
    text->text = std::to_string(static_cast<int>(std::lround(std::fmod(std::max(total_time, 0.0f), 60.0f))));
  }
}

}  // namespace ih
