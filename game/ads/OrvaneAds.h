#pragma once
// OrvaneAds: the thin adapter between the ad placement manager and the engine's ad network.
// It holds the network's game id and placement ids, starts the network, answers whether a
// placement is ready, shows ads and banners, and turns a rewarded video watched to its end
// into the reward of the manager's pending reward target.
#include <string>

#include "engine/core/component.h"
#include "engine/services/ad_network.h"

namespace ih {

class AdManager;

class OrvaneAds : public Component, public AdNetworkListener {
  IH_COMPONENT(OrvaneAds)

 public:
  // The placement ids, as the network knows them.
  static constexpr const char* k_main_menu_placement = "MainMenuInstAd";
  static constexpr const char* k_game_end_placement = "video";
  static constexpr const char* k_level_start_placement = "LevelStartInstAd";
  static constexpr const char* k_level_end_reward_placement = "LevelEndRewardVideo";
  static constexpr const char* k_not_enough_coins_reward_placement = "AddCoinsRewardVideo";
  /// The bottom banner the network banner placements share.
  static constexpr const char* k_banner_placement = "BottomBanner";

  bool TestingMode = false;  ///< the network's test mode: the engine's development-build flag
  std::string GameId;        ///< the game's id at the network (a setting of the scene)
  std::string InitPlacementId_MainMenu = k_main_menu_placement;
  std::string InitPlacementId_GameEnd = k_game_end_placement;
  std::string InitPlacementId_LevelStart = k_level_start_placement;
  std::string RewardVideoPlacementId_LevelEnd = k_level_end_reward_placement;
  std::string RewardVideoPlacementId_NotEnoughCoins = k_not_enough_coins_reward_placement;
  std::string BannerPlacementId = k_banner_placement;

  /// Starts the network, once per run (later calls do nothing).
  void InitializeOrvaneAds();
  bool initialized() const { return initialized_; }
  /// Whether the network has an ad ready for `placement` now; asked afresh every time.
  bool IsPlacementReady(const std::string& placement) const;
  /// Starts the ad; its end arrives later through on_ad_finish.
  void Show(const std::string& placement);
  /// The network's bottom banner; whether it is up shows in AdManager::IsBannerOnScreen.
  void ShowBanner();
  void HideBanner();
  /// Whether `placement` is one of the two rewarded videos.
  bool is_rewarded_placement(const std::string& placement) const;

  void on_ad_ready(const std::string& placement) override;
  void on_ad_error(const std::string& message) override;
  void on_ad_start(const std::string& placement) override;
  void on_ad_finish(const std::string& placement, AdShowResult result) override;

 private:
  AdManager* manager() const;
  AdNetwork& network() const;
  bool initialized_ = false;
};

}  // namespace ih
