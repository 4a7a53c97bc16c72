#pragma once
// clip_size_controller: the clip-size level of a weapon as a row of blips, with the price of
// the next level and its upgrade button when the scene gives them (hidden at the top level).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Text;

class clip_size_controller : public Component {
  IH_COMPONENT(clip_size_controller)

 public:
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  Ref<Text> upgrade_price_text;      ///< optional
  Ref<Object> upgrade_btn;           ///< optional
  std::vector<Ref<Object>> blips;    ///< entry 0 never shown
  std::vector<int> upgrade_prices;   ///< by the level bought

  /// Shows the stored level now (the upgrade button calls it after buying a level).
  void show_level();

 protected:
  void awake() override;
  void on_enable() override { show_level(); }

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
