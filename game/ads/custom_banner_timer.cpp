/*
 * Rotates a house banner through randomly drawn slots, changing icon and name every three seconds.
 * While enabled, the component listens to the show and hide lists: a show request restarts the
 * rotation, a hide request stops it and switches the banner object off. The slot drawn last stays
 * in `rand`, from which a click picks its link, so the picture, name and link arrays must stay
 * parallel.
 */
#include "game/ads/custom_banner_timer.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/house_ad_lists.h"

namespace ih {

void custom_banner_timer::awake() {
  game_object().set_tag("custom_banner_timer");
  ads_obj = Ref<Object>(game_object().engine().find_with_tag("ads_obj"));
}

void custom_banner_timer::on_enable() {
  Get_Data_From_Server* data = find_house_ads_data(game_object().engine());
  server_script = data ? Ref<Get_Data_From_Server>(*data) : Ref<Get_Data_From_Server>();
  const HouseAdLists lists = house_ad_lists();
  // The tokens are kept because on_disable() needs them to take these same callbacks off the
  // lists.
  hide_token_ = lists.hide_banner.subscribe(*this, [this] { close_btn_banner(); });
  show_token_ = lists.show_banner.subscribe(*this, [this] { on_btn_banner(); });
  // Repeated at each enable, so games downloaded in the meantime are picked up; the other slots
  // keep what they hold.
  if (data) take_over_icon_games(*data, game_object().engine().app().identifier, game_images, game_names, games_links);
}

void custom_banner_timer::on_disable() {
  const HouseAdLists lists = house_ad_lists();
  lists.hide_banner.unsubscribe(hide_token_);
  lists.show_banner.unsubscribe(show_token_);
}

void custom_banner_timer::start() {
  if (is_offline(game_object().engine())) {
    stop_all_routines();
    disable_all();
  }
}

void custom_banner_timer::on_btn_banner() {
  // Without this stop, a second show request would leave two rotations running, both redrawing the
  // banner and `rand`.
  stop_all_routines();
  if (is_offline(game_object().engine())) {
    disable_all();
    return;
  }
  rand = Random::range(1, 6);
  start_routine(rotation());
}

Routine custom_banner_timer::rotation() {
  for (;;) {
    if (Object* banner = banner_obj.get()) {
      banner->set_active(true);
    } else if (game_object().engine().app().is_development_build) {
      Log::info("Banner obj not assigned");
    }
    rand = Random::range(1, 6);
    show_slot(rand);
    co_await seconds(3.0f);
  }
}

void custom_banner_timer::show_slot(int slot) {
  const auto i = static_cast<size_t>(slot);
  // Picture and name are bounded separately: a slot beyond an array leaves the earlier content
  // standing.
  if (RawImage* image = icon.get(); image && i < game_images.size()) show_house_picture(*image, game_images[i]);
  if (Text* name = game_name.get(); name && i < game_names.size()) name->text = game_names[i];
}

void custom_banner_timer::close_btn_banner() {
  stop_all_routines();
  disable_all();
}

void custom_banner_timer::disable_all() {
  if (Object* banner = banner_obj.get()) {
    banner->set_active(false);
  } else if (game_object().engine().app().is_development_build) {
    Log::info("Banner obj not assigned");
  }
}

void custom_banner_timer::open_link() {
  const auto i = static_cast<size_t>(rand);
  if (i < games_links.size()) game_object().engine().app().open_url(games_links[i]);
}

void custom_banner_timer::bind(MessageTable& t) {
  t.on(BannerHandlerScript::k_on_btn_banner, &custom_banner_timer::on_btn_banner);
  t.on(BannerHandlerScript::k_close_btn_banner, &custom_banner_timer::close_btn_banner);
  t.on("disable_all", &custom_banner_timer::disable_all);
  t.on("open_link", &custom_banner_timer::open_link);
}

}  // namespace ih
