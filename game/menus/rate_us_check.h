#pragma once
// rate_us_check: a button that asks for a rating, or, once the player has declined to rate
// ("yes_no_rate_us" 0), offers the maker's other games with their icon instead. Its label is
// shown in the player's language.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace ih {

class Image;
class Text;

class rate_us_check : public Component {
  IH_COMPONENT(rate_us_check)

 public:
  /// Received from the mission's rate question after a "no": the label is applied again.
  static constexpr const char* k_do_rate_us_things = "Do_Rate_Us_Things";

  Ref<Text> text;      ///< the label, found among the button's children
  Ref<Image> icon;     ///< optional icon
  SpriteRef more_Games;  ///< the icon shown when the button offers the maker's other games

  /// Sets the label, the icon and the click action from "yes_no_rate_us".
  void Do_Rate_Us_Things();
  /// Opens the store page or the maker's page.
  void call_listner();

 protected:
  void start() override { Do_Rate_Us_Things(); }
  void on_enable() override { Do_Rate_Us_Things(); }

 private:
  static void bind(MessageTable& t);
};

/// The rate prompt's buttons: rate, and close (in the mission it closes itself, in the menu it
/// ends the game, being the last step of leaving).
class rate_us_panel : public Component {
  IH_COMPONENT(rate_us_panel)

 public:
  void rate_us_pressed();
  void rate_us_ingame_pressed();
  void close_ingame_pressed();
  void close_main_menu_pressed();

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
