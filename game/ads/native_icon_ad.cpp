/*
 * Shows a randomly chosen game picture and name and opens the matching link on a click. Switching
 * on looks up the house-ads data, asks it to download and starts the rotation routine, which
 * merges downloaded games into the three lists at each turn. The lists share one index, `rand`, so
 * a click opens the link of the slot last drawn.
 */
#include "game/ads/native_icon_ad.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/menus/links.h"

namespace ih {

void native_icon_ad::on_enable() {
  Engine& engine = game_object().engine();
  if (is_offline(engine)) {
    game_object().set_active(false);
    return;
  }
  Get_Data_From_Server* data = find_house_ads_data(engine);
  server_script = data ? Ref<Get_Data_From_Server>(*data) : Ref<Get_Data_From_Server>();
  if (data && !server_games_off) {
    take_over_downloads();
    // The download runs as a routine of the data component, not of this icon.
    data->start_routine(data->CallToDownloadNativeLinksAndNativeImages(1));
  }
  start_routine(rotation());
}

void native_icon_ad::start() {
  // Tries the lookup again if on_enable found no data; the rotation's next turn then takes the
  // games over.
  if (!server_script) {
    if (auto* data = find_house_ads_data(game_object().engine())) server_script = Ref<Get_Data_From_Server>(*data);
  }
}

void native_icon_ad::take_over_downloads() {
  if (Get_Data_From_Server* data = server_script.get()) {
    take_over_icon_games(*data, game_object().engine().app().identifier, game_images, game_names, games_links);
  }
}

Routine native_icon_ad::rotation() {
  for (;;) {
    // The draw starts at 1, so slot 0 is not shown. Each list's size is checked separately below,
    // because the lists may be shorter than the slot drawn.
    rand = Random::range(1, 6);
    // Games downloaded while the icon is up join the rotation at their next turn.
    if (!server_games_off) take_over_downloads();
    RawImage* image = icon.get();
    Text* name = game_name.get();
    const auto i = static_cast<size_t>(rand);
    if (image && name) {
      if (i < game_images.size()) show_house_picture(*image, game_images[i]);
      if (i < game_names.size()) name->text = game_names[i];
    } else if (game_object().engine().app().is_development_build) {
      Log::info("Icon or game name " + game_object().name() + " is not assigned");
    }
    co_await seconds(3.0f);
  }
}

void native_icon_ad::open_link() {
  const auto i = static_cast<size_t>(rand);
  if (i < games_links.size()) game_object().engine().app().open_url(games_links[i]);
}

void native_icon_ad::open_sponsored_link() { game_object().engine().app().open_url(links::privacy_link); }

void native_icon_ad::bind(MessageTable& t) {
  t.on("open_link", &native_icon_ad::open_link);
  t.on("open_sponsored_link", &native_icon_ad::open_sponsored_link);
}

}  // namespace ih
