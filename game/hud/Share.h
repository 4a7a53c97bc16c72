#pragma once
// Share: hands the game's share texts to the platform's share sheet. Only Android has one;
// on every other platform sharing does nothing.
#include <functional>
#include <string>

namespace ih {

class Share {
 public:
  /// The three texts the share sheet receives.
  struct Texts {
    std::string title;
    std::string subject;
    std::string message;
  };
  /// What an Android build plugs in to show the system share sheet.
  using Plugin = std::function<void(const Texts&)>;

  /// Shares the game with the run-wide rate-us address (links::rate_us_link).
  static void share_game();
  /// Shares the game with `rate_us_link` at the end of the message.
  static void share_game(const std::string& rate_us_link);
  /// The texts for a given rate-us address.
  static Texts texts(const std::string& rate_us_link);
  /// Installs the platform's share sheet (empty: none).
  static void set_plugin(Plugin plugin);
  /// Forgets the plug-in (a new run).
  static void reset_run_state();
};

}  // namespace ih
