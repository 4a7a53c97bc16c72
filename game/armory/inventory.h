#pragma once
// inventory: one upgrade bar of a weapon's statistic (clip size, damage or stability). It
// shows the level as a fill and a percentage that rolls for a few frames each time the bar is
// shown, the price of the next level and the upgrade button; at the top level the price
// label reads "UPGRADED" (in the player's language) and the button is gone.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Image;
class Text;

class inventory : public Component {
  IH_COMPONENT(inventory)

 public:
  /// Frames the percentage rolls before it settles.
  static constexpr int k_rolling_frames = 10;

  std::string inventory_name;          ///< "clipsize", "damage" or "stability"
  int weapon_number = 1;
  int initial_value = 1;               ///< level written when the key is missing
  int final_value = 3;                 ///< highest level
  Ref<Text> upgrade_price_text;        ///< price of the next level; the upgrade reads it back
  Ref<Object> upgrade_btn;
  Ref<Object> not_enough_coinobj;
  Ref<Image> bar_image;
  std::vector<int> upgrade_prices;     ///< price of each level, by the level bought
  Ref<Text> perccentage;               ///< the level as a percentage
  int perccentage_no = 0;
  int Counter = 0;                     ///< frames of the rolling number so far
  std::string weapon_name;             ///< the key: "weapon_" + weapon_number + "_" + inventory_name
  int next_invent_no = 0;              ///< the level the next upgrade buys
  bool start_effect = false;           ///< the percentage is rolling
  /// Levels that fill the bar; the scene sets the bar's top level so "UPGRADED" reads 100 %.
  int full_bar_levels = 20;

  /// Buys the next level when the coins suffice, else opens the not-enough-coins notice.
  void upgrade_pressed();
  /// Refreshes every coin display.
  void show_total_coins();
  /// Shows the stored level: fill, percentage, next price or "UPGRADED".
  void fill_the_bar();

 protected:
  void awake() override;
  void on_enable() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  void show_percentage(int value) const;
  void show_top_level();
};

}  // namespace ih
