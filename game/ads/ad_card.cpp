/*
 * Shows the network's current ad as a card over the game, and its banner as a strip. Each update
 * asks the network what is on screen and opens, refreshes or closes the card to match; the buttons
 * only tell the network, and the card follows at a later update. While the card is up the time
 * scale is 0, and close puts the earlier value back. Ad serials and a separate banner count choose
 * what is promoted.
 */
#include "game/ads/ad_card.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_catalogs.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/state/pref_keys.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

namespace {

// Runs every frame for several objects, so it acts only on a real change and passes over an unset
// reference.
void set_active(const Ref<Object>& o, bool on) {
  if (Object* obj = o.get(); obj && obj->active_self() != on) obj->set_active(on);
}

/// The weapons worth an advertisement: those the armory sells.
std::vector<const WeaponSpec*> weapons_on_sale(Engine& engine) {
  std::vector<const WeaponSpec*> sold;
  for (const WeaponSpec& w : GameCatalogs::of(engine).weapons.weapons()) {
    if (w.price > 0) sold.push_back(&w);
  }
  return sold;
}

}  // namespace

void AdCard::bind(MessageTable& t) {
  t.on(k_skip_pressed, &AdCard::skip_pressed);
  t.on(k_close_pressed, &AdCard::close_pressed);
}

// The remainder picks the turn: serial 6 gives the weapon, 7 the team deathmatch, 8 the next
// mission.
AdCard::Promotion AdCard::promotion_for(uint64_t serial) {
  static constexpr Promotion k_turns[] = {Promotion::Weapon, Promotion::TeamDeathmatch, Promotion::NextMission};
  return k_turns[serial % 3];
}

bool AdCard::showing() const {
  const Object* c = card.get();
  return c && c->active_self();
}

void AdCard::skip_pressed() { game_object().engine().ad_network().skip_on_screen(); }

void AdCard::close_pressed() { game_object().engine().ad_network().close_on_screen(); }

void AdCard::update() {
  Engine& engine = game_object().engine();
  const AdOnScreen* ad = engine.ad_network().on_screen();
  // A changed serial means that one ad followed another with no gap; the card is then filled again
  // without closing.
  if (ad && (!showing() || ad->serial != shown_serial_)) open(*ad);
  if (ad) refresh(*ad);
  else if (showing()) close();
  show_banner();
}

// Without this the time scale would stay at 0 after the component is disabled, as update no longer
// closes the card.
void AdCard::on_disable() {
  if (showing()) close();
}

void AdCard::open(const AdOnScreen& ad) {
  shown_serial_ = ad.serial;
  fill_promotion(ad.serial);
  if (Text* h = header.get()) show_translated(*h, ad.rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT");
  if (Text* c = consent.get()) show_translated(*c, ad.personalised ? "personalised" : "not personalised");
  // Saved only once per hold: a second ad opening over the first would otherwise save 0 as the
  // value to restore.
  if (!holding_time_) {
    // The game waits behind the ad, as it would behind a phone's ad screen.
    holding_time_ = true;
    held_time_scale_ = Time::time_scale();
    Time::set_time_scale(0.0f);
  }
  set_active(card, true);
}

void AdCard::refresh(const AdOnScreen& ad) {
  set_active(skip_button, ad.can_skip());
  set_active(close_button, ad.ended());
  if (Image* bar = progress.get()) {
    // An ad without a length shows a full bar, which also avoids dividing by zero.
    bar->set_fill_amount(ad.length > 0 ? static_cast<float>(std::clamp(ad.elapsed / ad.length, 0.0, 1.0)) : 1.0f);
  }
  if (Text* c = countdown.get()) {
    const std::string left = std::to_string(ad.seconds_left());
    // The order of the cases matters: the end comes before all else, and a rewarded video always
    // shows its reward countdown, never a skip text. Adding 0.999 rounds up, so 2.7 seconds left
    // to wait read as 3.
    if (ad.ended()) show_translated(*c, ad.rewarded ? "Close the video to collect your reward" : "Thanks for watching");
    else if (ad.rewarded) show_translated(*c, "Reward in {0} s", {left});
    else if (ad.can_skip()) show_translated(*c, "Ad ends in {0} s", {left});
    else show_translated(*c, "Skip in {0} s", {std::to_string(std::max(0, static_cast<int>(ad.skip_after - ad.elapsed + 0.999)))});
  }
}

void AdCard::close() {
  set_active(card, false);
  if (!holding_time_) return;
  holding_time_ = false;
  // Whoever changed the time scale meanwhile (nobody should) keeps his value.
  if (Time::time_scale() == 0.0f) Time::set_time_scale(held_time_scale_);
}

AdCard::PromotionText AdCard::promotion_text(uint64_t serial) const {
  Engine& engine = game_object().engine();
  Promotion promotion = promotion_for(serial);
  const std::vector<const WeaponSpec*> sold = weapons_on_sale(engine);
  // Must come before the switch, where an empty list would mean a remainder by zero.
  if (promotion == Promotion::Weapon && sold.empty()) promotion = Promotion::TeamDeathmatch;
  switch (promotion) {
    case Promotion::Weapon: {
      // Weapon turns come at every third serial, so dividing by 3 steps through the list: with two
      // weapons, serials 0, 3 and 6 give the first, the second and the first again.
      const WeaponSpec& w = *sold[(serial / 3) % sold.size()];
      return {w.name, {"New in the armory for {0} coins. Try it on the test range first.", {std::to_string(w.price)}}};
    }
    case Promotion::TeamDeathmatch:
      return {Language_Changer_Manager::translate("TEAM DEATHMATCH"),
              {"Four against four. The first team to 40 takedowns wins.", {}}};
    case Promotion::NextMission: {
      const int next = std::max(1, Prefs::get(keys::levels_unlocked));
      return {Language_Changer_Manager::compose("MISSION {0}", {std::to_string(next)}),
              {"The front line is waiting. New waves, new ground.", {}}};
    }
  }
  return {};
}

void AdCard::fill_promotion(uint64_t serial) {
  const PromotionText p = promotion_text(serial);
  if (Text* t = title.get()) t->text = p.title;
  if (Text* b = body.get()) show_translated(*b, p.body);
}

void AdCard::show_banner() {
  const bool wanted = !game_object().engine().ad_network().banner_on_screen().empty();
  const Object* strip = banner_strip.get();
  // The text is chosen only as the strip comes up and then stays. The count rises before its first
  // use, so the first banner has turn 1, the team deathmatch.
  if (wanted && strip && !strip->active_self()) {
    // Each banner that comes up promotes the next thing; a weapon says where it is sold.
    ++banner_turn_;
    if (Text* line = banner_text.get()) {
      const std::string title = promotion_text(banner_turn_).title;
      // Repeats the fallback test of promotion_text, so a deathmatch title standing in for a
      // weapon does not get the armory wording.
      const bool weapon = promotion_for(banner_turn_) == Promotion::Weapon && !weapons_on_sale(game_object().engine()).empty();
      line->text = weapon ? Language_Changer_Manager::compose("{0}: NOW IN THE ARMORY", {title}) : title;
    }
  }
  set_active(banner_strip, wanted);
}

}  // namespace ih
