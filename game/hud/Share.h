#pragma once
// Share: hands the game's share texts to the platform's share sheet. Only Android has one;
// on every other platform sharing does nothing.
#include <string>

#include "engine/services/share_sheet.h"

namespace ih {

class Engine;

class Share {
 public:
  /// Shares the game with the run-wide rate-us address (links::rate_us_link).
  static void share_game(Engine& engine);
  /// Shares the game with `rate_us_link` at the end of the message.
  static void share_game(Engine& engine, const std::string& rate_us_link);
  /// The texts for a given rate-us address.
  static ShareTexts texts(const std::string& rate_us_link);
};

}  // namespace ih
