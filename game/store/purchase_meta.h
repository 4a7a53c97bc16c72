#pragma once
// purchase_meta: what one buy button of the item store sells: how many items a purchase adds
// and its price in coins, shown on the button's price label.
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Text;

class purchase_meta : public Component {
  IH_COMPONENT(purchase_meta)

 public:
  Ref<Text> text_label;       ///< shows the price; filled with `price` when the button starts
  int number_of_items = 0;    ///< medical kits or air strike charges one purchase adds
  int price = 0;              ///< coins

  /// The price the player is asked to pay: the integer the price label shows (what the player
  /// saw), or `price` when the button has no label. Empty when the label does not read as a
  /// whole, non-negative number of coins; the reason is logged.
  std::optional<int> price_to_pay() const;
  /// A label's text as a price: optional spaces around plain decimal digits that fit an int.
  static std::optional<int> parse_price(std::string_view text);

 protected:
  void start() override;
};

}  // namespace ih
