/*
 * Opens store pages for the house-ads buttons. A fixed button turns its package id into an address
 * through store_page_of, while the random one asks the house-ads data for a link and falls back to
 * a fixed page. The data is looked up once in start, so without it then, each press takes the
 * fallback.
 */
#include "game/ads/open_adv_games.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/house_ad_games.h"
#include "game/ads/house_ad_text.h"
#include "game/data/game_catalogs.h"
#include "game/menus/links.h"

namespace ih {

std::string store_page_of(Engine& engine, const std::string& pkg_id) {
  const HouseAdsSettings& s = GameCatalogs::of(engine).house_ads;
  const std::string id = house_ad_text::path_segment(pkg_id);
  switch (engine.app().platform) {
    case RuntimePlatform::Android:
    case RuntimePlatform::LinuxPlayer:
      return s.android_store + "/store/apps/details?id=" + id;
    case RuntimePlatform::IPhonePlayer:
      // The id follows "id" directly: 123 gives the root and "/app/id123".
      return s.iphone_store + "/app/id" + id;
    default:
      return {};
  }
}

void open_adv_games::open_link(std::string pkg_id) {
  const std::string page = store_page_of(game_object().engine(), pkg_id);
  // An empty page means the platform has no store here, and the press does nothing.
  if (!page.empty()) game_object().engine().app().open_url(page);
}

void open_adv_games::bind(MessageTable& t) { t.on("open_link", &open_adv_games::open_link); }

void Top_new_games::start() {
  if (auto* data = find_house_ads_data(game_object().engine())) server_script = Ref<Get_Data_From_Server>(*data);
}

void Top_new_games::open_top_new_game() {
  if (Get_Data_From_Server* data = server_script.get()) {
    const std::string link = data->get_me_random_inst_link();
    // The link must also promote a game other than my_package_id, so the button does not advertise
    // the game it sits in.
    if (!link.empty() && promotes_other_game(link, data->my_package_id)) {
      game_object().engine().app().open_url(link);
      return;
    }
  }
  game_object().engine().app().open_url(links::more_games_link1);
}

void Top_new_games::bind(MessageTable& t) { t.on("open_top_new_game", &Top_new_games::open_top_new_game); }

}  // namespace ih
