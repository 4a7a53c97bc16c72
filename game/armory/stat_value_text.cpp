/*
 * Formats the statistic for a stored level, optionally followed by the next level's value, and
 * writes it to a label whenever the component is enabled or told to show.
 */
#include "game/armory/stat_value_text.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/menus/Language_Changer_Manager.h"

namespace ih {

namespace {
std::string number(float v) {
  // Whole values as integers, the rest with one decimal.
  if (std::floor(v) == v) return std::to_string(static_cast<long long>(v));
  // Rounding to tenths before splitting lets the carry reach the whole part: 2.96 becomes 30
  // tenths and reads "3.0".
  const long long tenths = std::llround(v * 10.0f);
  return std::to_string(tenths / 10) + "." + std::to_string(std::llabs(tenths % 10));
}
}  // namespace

float stat_value_text::value_at(int level) const {
  if (values.size() < 2) return 0.0f;
  // Level 0, which show gets for a missing key, is read as level 1, and a level past the table
  // takes the last entry.
  return values[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(values.size()) - 1))];
}

void stat_value_text::show() {
  Text* label = text.get();
  if (!label) return;
  const int level = Prefs::get_int(key, 0);
  std::string shown = number(value_at(level)) + (unit.empty() ? "" : " " + Language_Changer_Manager::translate(unit));
  // Without the table check, value_at would clamp and offer the present value again as the next
  // one.
  if (show_next && level < final_level && level + 1 < static_cast<int>(values.size())) {
    shown += "  \xE2\x96\xB8 " + number(value_at(level + 1));  // "▸ next"
  }
  label->text = shown;
}

void stat_value_text::bind(MessageTable& t) { t.on("show_value", &stat_value_text::show); }

}  // namespace ih
