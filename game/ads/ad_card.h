#pragma once
// AdCard: draws the ad a network shows inside the game's window (the desktop's local ad
// network): a full-screen card promoting the game's own content (a weapon of the armory, the
// team deathmatch, the next mission) with a countdown, a skip button once an interstitial may
// be skipped and a close button at its end, and the player's consent answer; and the bottom
// banner strip. The game holds still while the card is up, as a phone's game does behind an
// ad. Mouse, keyboard (Enter, Escape) and gamepad work its buttons.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

class Image;
class Text;
struct AdOnScreen;

class AdCard : public Component {
  IH_COMPONENT(AdCard)

 public:
  // Received from the card's buttons.
  static constexpr const char* k_skip_pressed = "skip_pressed";
  static constexpr const char* k_close_pressed = "close_pressed";

  /// What a card promotes; they take turns, one show after the other.
  enum class Promotion { Weapon, TeamDeathmatch, NextMission };
  static Promotion promotion_for(uint64_t serial);

  Ref<Object> card;          ///< the full-screen card (modal: it frees the cursor)
  Ref<Text> header;          ///< "ADVERTISEMENT" or "REWARDED VIDEO"
  Ref<Text> title;           ///< shown as written (a weapon's name, or a title already translated)
  Ref<Text> body;
  Ref<Text> countdown;
  Ref<Image> progress;       ///< fills as the ad runs
  Ref<Text> consent;         ///< "personalised" or "not personalised"
  Ref<Object> skip_button;
  Ref<Object> close_button;
  Ref<Object> banner_strip;  ///< the bottom banner
  Ref<Text> banner_text;

  void skip_pressed();
  void close_pressed();
  /// Whether the card is up.
  bool showing() const;

 protected:
  void update() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
  void open(const AdOnScreen& ad);
  void refresh(const AdOnScreen& ad);
  void close();
  /// A promotion's title (shown as it is) and its body (in the player's language).
  struct PromotionText {
    std::string title;
    TranslatedText body;
  };
  PromotionText promotion_text(uint64_t serial) const;
  void fill_promotion(uint64_t serial);
  void show_banner();

  uint64_t shown_serial_ = 0;
  uint64_t banner_turn_ = 0;
  bool holding_time_ = false;
  float held_time_scale_ = 1.0f;
};

}  // namespace ih
