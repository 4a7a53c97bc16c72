#pragma once
// show_values: a label showing the coins, the star total, the medical kits or the air strikes.
// Whoever changes one of these values refreshes every label in the scene (refresh_all).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Text;

enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3 };

class show_values : public Component {
  IH_COMPONENT(show_values)

 public:
  value_type type = value_type::coins;
  Ref<Text> text;                 ///< the label; the Text on this object when left empty
  int coins_count = 0;
  int medic = 0;
  int airstrike = 0;
  std::string total_str;

  /// Redraws this label from the stored value.
  void show();
  /// Redraws every show_values of the loaded scenes.
  static void refresh_all();

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;
};

}  // namespace ih
