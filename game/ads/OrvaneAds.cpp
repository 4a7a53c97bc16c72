/*
 * Passes calls from the ad manager on to the engine's ad network and receives the network's events
 * as its listener. InitializeOrvaneAds comes first: until then no placement counts as ready and
 * the banner calls do nothing. A finished rewarded video comes back through on_ad_finish, which
 * pays the target held by the AdManager on the same object.
 */
#include "game/ads/OrvaneAds.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/AdManager.h"
#include "game/ads/reward_video_interface.h"

namespace ih {

AdNetwork& OrvaneAds::network() const { return game_object().engine().ad_network(); }

AdManager* OrvaneAds::manager() const { return get_component<AdManager>(); }

void OrvaneAds::InitializeOrvaneAds() {
  if (initialized_) return;
  initialized_ = true;
  TestingMode = Application::is_development_build();
  // The listener is set before the network starts, so events raised during the start already reach
  // this component.
  network().set_listener(*this);
  network().initialize(GameId, TestingMode);
}

bool OrvaneAds::IsPlacementReady(const std::string& placement) const {
  return initialized_ && network().is_ready(placement);
}

void OrvaneAds::Show(const std::string& placement) { network().show(placement); }

void OrvaneAds::ShowBanner() {
  if (!initialized_) return;
  network().show_banner(BannerPlacementId);
  // Read back from the network, so the flag stays false when no banner came up.
  AdManager::IsBannerOnScreen = !network().banner_on_screen().empty();
}

void OrvaneAds::HideBanner() {
  if (initialized_) network().hide_banner();
}

bool OrvaneAds::is_rewarded_placement(const std::string& placement) const {
  return placement == RewardVideoPlacementId_LevelEnd || placement == RewardVideoPlacementId_NotEnoughCoins;
}

void OrvaneAds::on_ad_ready(const std::string&) {}

void OrvaneAds::on_ad_error(const std::string& message) { Log::info("ads: " + message); }

void OrvaneAds::on_ad_start(const std::string&) {}

void OrvaneAds::on_ad_finish(const std::string& placement, AdShowResult result) {
  // Only a rewarded video watched to its end pays: an interstitial that ran out does not.
  if (result != AdShowResult::Finished || !is_rewarded_placement(placement)) return;
  AdManager* m = manager();
  if (!m) return;
  Object* target = m->DoubleCoinsButtonObj.get();
  if (!target) return;
  // Cleared before paying, so one target is paid once and a new target set during the reward is
  // not wiped.
  m->DoubleCoinsButtonObj = nullptr;
  if (auto* reward = target->get_component<reward_video_interface>()) reward->VideoAdCompleted();
}

}  // namespace ih
