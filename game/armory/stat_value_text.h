#pragma once
// stat_value_text: a weapon statistic in the player's terms ("30 rounds", "22 per hit") for the
// level stored under its key, and, when asked, what the next level would give.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Text;

class stat_value_text : public Component {
  IH_COMPONENT(stat_value_text)

 public:
  std::string key;              ///< "weapon_" + n + "_clipsize" and the like
  std::vector<float> values;    ///< the statistic by level; entry 0 unused
  int final_level = 1;
  std::string unit;             ///< after the number: "rounds", "per hit"
  bool show_next = false;       ///< add the next level's value below the level's top
  Ref<Text> text;

  /// Shows the stored level's value now.
  void show();
  /// The value of `level`, clamped to the table (0 for an empty one).
  float value_at(int level) const;

 protected:
  void on_enable() override { show(); }

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
