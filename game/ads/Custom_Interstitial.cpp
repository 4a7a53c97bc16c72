/*
 * Shows and closes the house interstitial, a picture with a link behind it. While enabled it
 * listens for show requests; each one picks a slot, refreshes that slot from the house-ads data
 * when the data is usable, hides the banner and displays the picture. Closing goes through
 * close_btn, which also asks for a banner suited to the panel that is open.
 */
#include "game/ads/Custom_Interstitial.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/raw_image.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/house_ad_lists.h"
#include "game/menus/links.h"

namespace ih {

bool Custom_Interstitial::custom_ins_started = false;

void Custom_Interstitial::reset_run_state() { custom_ins_started = false; }

void Custom_Interstitial::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("Custom_Interstitial.custom_ins_started", state_value(custom_ins_started));
}

namespace {
// An unset reference counts as inactive, so callers need no null test of their own.
bool active(const Ref<Object>& o) { return o && o->active_self(); }
}  // namespace

void Custom_Interstitial::find_server_obj() {
  // A reference already held is kept, so on_enable and start can both call this without a second
  // search.
  if (server_obj) return;
  if (auto* data = find_house_ads_data(game_object().engine())) server_obj = Ref<Get_Data_From_Server>(*data);
}

void Custom_Interstitial::awake() {
  ads_obj.find(game_object().engine());
  custom_ins_started = false;
  close_btn();
}

void Custom_Interstitial::start() {
  find_server_obj();
  // All four panels must be assigned and at least one active. close_btn reads the result to choose
  // between a banner by panel and the simple one.
  IsInGame = LevelStartPanel && PausePanel && VictoryPanel && FailPanel &&
             (active(LevelStartPanel) || active(PausePanel) || active(VictoryPanel) || active(FailPanel));
}

void Custom_Interstitial::on_enable() {
  find_server_obj();
  subscription_ = house_ad_lists().show_interstitial.subscribe(*this, [this] { Show_Custom_Interstitial(); });
  if (is_offline(game_object().engine())) close_btn();
}

void Custom_Interstitial::on_disable() { house_ad_lists().show_interstitial.unsubscribe(subscription_); }

void Custom_Interstitial::Show_Custom_Interstitial() {
  if (is_offline(game_object().engine())) {
    close_btn();
    return;
  }
  if (Object* timer = TimerImageObj.get()) timer->set_active(true);
  int slot = Get_Data_From_Server::inst_counter;
  // A counter of 5 asks for a random slot; other values are the slot itself, so 3 shows slot 3.
  if (slot == 5) slot = Random::range(1, 5);
  // Remembered so that open_game follows the link of the picture on show even if inst_counter
  // changes meanwhile.
  random_number_for_links = slot;
  if (Get_Data_From_Server* data = server_obj.get()) {
    const std::string link = data->get_inst_link(slot);
    PictureRef picture = data->get_inst_image(slot);
    const bool in_slots = slot < static_cast<int>(inst_images.size()) && slot < static_cast<int>(links.size());
    // Picture and link are replaced together or not at all, so they stay a matching pair. If a
    // test fails, the slot keeps what it had.
    if (in_slots && picture && !link.empty() && promotes_other_game(link, data->my_package_id)) {
      inst_images[static_cast<size_t>(slot)].picture = std::move(picture);
      links[static_cast<size_t>(slot)] = link;
    }
    // The ads object's display counter counts it, when the object carries one.
    data->game_object().send_message(Ads_Count_Analytics::k_push_ad_data, std::string(Ads_Count_Analytics::k_tag_home), SendOptions::DontRequireReceiver);
    data->check_more_inst_images();
  }
  custom_ins_started = true;
  Hide_Banner();
  if (RawImage* bg = inst_bg.get()) {
    bg->game_object().set_active(true);
    if (slot >= 0 && slot < static_cast<int>(inst_images.size())) show_house_picture(*bg, inst_images[static_cast<size_t>(slot)]);
  }
}

// A slot outside the list opens nothing, but the interstitial still closes.
void Custom_Interstitial::open_game() {
  const int slot = random_number_for_links;
  if (slot >= 0 && slot < static_cast<int>(links.size())) game_object().engine().app().open_url(links[static_cast<size_t>(slot)]);
  UI_Close_btn();
}

void Custom_Interstitial::open_privacy() {
  game_object().engine().app().open_url(links::privacy_link);
  UI_Close_btn();
}

// Unlike close_btn alone, this also clears custom_ins_started, marking the interstitial as
// finished.
void Custom_Interstitial::UI_Close_btn() {
  custom_ins_started = false;
  close_btn();
}

// The banner request is made even when no background is set or it was already hidden, as in the
// call from awake.
void Custom_Interstitial::close_btn() {
  if (RawImage* bg = inst_bg.get()) bg->game_object().set_active(false);
  if (IsInGame) {
    ShowBannerRespectively();
  } else {
    Show_Banner(BANNERTYPE::SimpleBanner);
  }
}

// The first active panel wins: with the start and pause panels both active, the level-load banner
// is requested.
void Custom_Interstitial::ShowBannerRespectively() {
  if (active(LevelStartPanel)) {
    Show_Banner(BANNERTYPE::LevelLoadBanner);
  } else if (active(PausePanel)) {
    Show_Banner(BANNERTYPE::PauseBanner);
  } else if (active(VictoryPanel) || active(FailPanel)) {
    Show_Banner(BANNERTYPE::LevelEndBanner);
  } else {
    Show_Banner(BANNERTYPE::SimpleBanner);
  }
}

void Custom_Interstitial::bind(MessageTable& t) {
  t.on("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial);
  t.on("open_game", &Custom_Interstitial::open_game);
  t.on("open_privacy", &Custom_Interstitial::open_privacy);
  t.on("UI_Close_btn", &Custom_Interstitial::UI_Close_btn);
  t.on("close_btn", &Custom_Interstitial::close_btn);
  t.on("ShowBannerRespectively", &Custom_Interstitial::ShowBannerRespectively);
}

}  // namespace ih
