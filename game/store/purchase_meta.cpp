/*
 * Fills a buy button's price label and reads it back as the price to pay. start writes price into
 * the label; from then on price_to_pay goes by the label's text, so a later change to price alone
 * has no effect on a labelled button.
 */
#include "game/store/purchase_meta.h"

#include <limits>
#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"

namespace ih {

std::optional<int> purchase_meta::parse_price(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    // "1 000" and "-5" are refused, while " 250 " gives 250.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps value small enough that the next step cannot overflow long
    // long.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<int> purchase_meta::price_to_pay() const {
  const Text* label = text_label.get();
  if (!label) return price;
  std::optional<int> shown = parse_price(label->text);
  if (!shown) {
    Log::warning("store: the price label \"" + label->text + "\" of " + game_object().path() +
                 " is not a whole number of coins; purchase refused");
  }
  return shown;
}

void purchase_meta::start() {
  if (Text* label = text_label.get()) label->text = std::to_string(price);
}

}  // namespace ih
