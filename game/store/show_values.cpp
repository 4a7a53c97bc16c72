/*
 * Shows one stored number on a text label. show reads the value that type selects from Prefs and
 * writes it to the label; awake, start and on_enable all end in it, and refresh_all calls it on
 * the enabled labels.
 */
#include "game/store/show_values.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/state/pref_keys.h"

namespace ih {

int show_values::star_sum(std::string_view stars) {
  int sum = 0;
  // The end index is exclusive, so 30 positions need 31. A five-character text counts positions 1
  // to 4, and an empty one skips the loop and gives 0.
  const size_t end = std::min(stars.size(), static_cast<size_t>(k_star_positions) + 1);
  for (size_t i = 1; i < end; ++i) {
    const char c = stars[i];
    // "0312" gives 3 + 1 + 2 = 6, and "03-2" gives 3 - 1 + 2 = 4.
    sum += (c >= '0' && c <= '9') ? c - '0' : -1;
  }
  return sum;
}

int show_values::star_total() {
  int total = 0;
  for (int page = 1; page <= 3; ++page) total += star_sum(Prefs::get_string(keys::stars_value(page)));
  return total;
}

void show_values::show() {
  int value = 0;
  switch (type) {
    case value_type::coins:
      coins_count = Prefs::get(keys::total_coins);
      value = coins_count;
      break;
    case value_type::medic:
      medic = Prefs::get(keys::medic_pack_count);
      value = medic;
      break;
    case value_type::airstrike:
      airstrike = Prefs::get(keys::air_strike_count);
      value = airstrike;
      break;
    case value_type::stars:
      value = star_total();
      break;
    default:
      Log::warning("select your type");
      // Leaves total_str and the label as they were.
      return;
  }
  total_str = std::to_string(value);
  if (Text* label = text.get()) label->text = total_str;
}

void show_values::refresh_all(Engine& engine) {
  for (show_values* label : engine.find_objects_of_type<show_values>()) {
    if (label->is_active_and_enabled()) label->show();
  }
}

void show_values::awake() {
  // Settled before show, which writes through text.
  if (!text) text = Ref<Text>(get_component<Text>());
  coins_count = Prefs::get(keys::total_coins);
  airstrike = Prefs::get(keys::air_strike_count);
  medic = Prefs::get(keys::medic_pack_count);
  show();
}

void show_values::start() { show(); }

void show_values::on_enable() { show(); }

void show_values::bind(MessageTable& t) { t.on("show", &show_values::show); }

}  // namespace ih
