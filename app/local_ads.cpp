/*
 * Builds a local ad network from the game's placement names and hands it to the engine, which also
 * supplies its log and clock.
 */
#include "app/local_ads.h"

#include <utility>

#include "engine/engine.h"
#include "game/ads/OrvaneAds.h"
#include "platform/ads/local_ad_network.h"

namespace ih {

LocalAdNetworkOptions local_ad_options(bool on_screen) {
  LocalAdNetworkOptions options;
  options.interstitials = {OrvaneAds::k_main_menu_placement, OrvaneAds::k_game_end_placement,
                           OrvaneAds::k_level_start_placement};
  options.rewarded = {OrvaneAds::k_level_end_reward_placement, OrvaneAds::k_not_enough_coins_reward_placement};
  options.banners = {OrvaneAds::k_banner_placement};
  options.on_screen = on_screen;
  return options;
}

LocalAdNetwork& install_local_ad_network(Engine& engine, bool on_screen) {
  // The clock callback keeps a reference to the engine, so the network must not call it after the
  // engine is gone.
  auto network = std::make_unique<LocalAdNetwork>(
      engine.log(), [&engine] { return engine.time().realtime_precise(); }, local_ad_options(on_screen));
  // Taken before the move, which leaves the pointer null.
  LocalAdNetwork& installed = *network;
  engine.set_ad_network(std::move(network));
  return installed;
}

}  // namespace ih
