#pragma once
// show_values: a label showing the coins, the star total, the medical kits or the air strikes.
// Whoever changes one of these values refreshes every label in the scene (refresh_all).
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Text;

enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3 };

class show_values : public Component {
  IH_COMPONENT(show_values)

 public:
  /// Characters of each star text that count: positions 1 to this (position 0 does not).
  static constexpr int k_star_positions = 30;

  value_type type = value_type::coins;
  Ref<Text> text;                 ///< the label; the Text on this object when left empty
  int coins_count = 0;
  int medic = 0;
  int airstrike = 0;
  std::string total_str;

  /// Redraws this label from the stored value.
  void show();
  /// Redraws every enabled show_values of the engine's loaded scenes; a label on a hidden
  /// panel redraws itself when the panel is shown again.
  static void refresh_all(Engine& engine);
  /// The star total: the digits at positions 1-30 of "stars_value1" to "stars_value3".
  static int star_total();
  /// One star text's share of the total: its digits at positions 1-30, -1 for any other
  /// character; positions past the end of the text count nothing.
  static int star_sum(std::string_view stars);

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
