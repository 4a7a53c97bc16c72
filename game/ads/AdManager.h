#pragma once
// AdManager: the one entry point through which every screen asks for an interstitial, a banner
// or a rewarded video. It lives on the persistent ads object (tag "ads_obj") beside the ad
// network adapter OrvaneAds and the display counter Ads_Count_Analytics. Each interstitial
// placement walks its priority list of sources ("Orvane" the ad network, "Admob" a second
// network this game does not include and skips, "Server" the house ads); the house ads are
// reached through the three static callback lists that the house-ad components fill while
// they are enabled.
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "game/ads/ad_placements.h"
#include "game/kit/weapons/rewarded_video_check.h"

namespace ih {

class OrvaneAds;
class Ads_Count_Analytics;

class AdManager : public Component, public AdPlacements, public RewardedVideoCheck {
  IH_COMPONENT(AdManager)

 public:
  // Sources named in the priority lists.
  static constexpr const char* k_source_network = "Orvane";
  static constexpr const char* k_source_second_network = "Admob";
  static constexpr const char* k_source_house = "Server";

  // Test entries bound to buttons, reachable as messages.
  static constexpr const char* k_show_init = "SHOW_Init";
  static constexpr const char* k_show_banner_test = "SHOW_Banner_Test";

  /// True while a network banner is on screen; cleared by HideBanner. Nothing in this game
  /// shows a network banner, so it only ever reads false (the banner handler relies on that).
  static bool IsBannerOnScreen;

  // The house-ad subscribers (none of them takes an argument or returns anything); a list is
  // called in subscription order, and an empty one shows nothing. House-ad components
  // subscribe while they are enabled, tied to their own lifetime:
  //   token_ = AdManager::On_Show_Custom_Banner.subscribe(*this, [this] { ... });
  //   AdManager::On_Show_Custom_Banner.unsubscribe(token_);   // in on_disable
  static CallbackList On_Show_Custom_Interstitial;  ///< shows the house interstitial
  static CallbackList On_Hide_Custom_Banner;        ///< hides the house banner
  static CallbackList On_Show_Custom_Banner;        ///< shows the house banner

  /// True (the default): the four network banner placements (values 0 to 3) belong to the
  /// second network and show nothing here.
  bool IsAdmobAvailable = true;
  // Source lists of the interstitial walks; fixed here, not scene settings.
  std::vector<std::string> MainMenuInitPriority{k_source_network, k_source_house};
  std::vector<std::string> LevelLoadInitPriority{k_source_second_network, k_source_house};
  std::vector<std::string> LevelEndInitPriority{k_source_network, k_source_house};
  std::vector<std::string> PauseInitPriority{k_source_network, k_source_house};
  /// The pending reward target: the object whose reward_video_interface is paid when a
  /// rewarded video finishes.
  Ref<Object> DoubleCoinsButtonObj;

  /// Starts the ad network through the adapter; boot calls it once, after the consent step.
  void InitializeAds() override;
  /// Requests an interstitial; `DateChecker` keeps it off until the release date.
  void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) override;
  // The source walks of the four placements with a list.
  void ShowInterstitial_MainMenu();
  void ShowInterstitial_LevelLOad();
  void ShowInterstitial_Pause();
  void ShowInterstitial_LevelEnd();
  /// Calls every subscriber of On_Show_Custom_Interstitial.
  void show_custom_inst();
  void ShowBanner(BANNERTYPE Pr_BannerType) override;
  void HideBanner() override;
  void SHOW_Init();
  void SHOW_Banner_Test();

  /// The end-of-mission (and ammunition) video: false offline, else the network's readiness.
  bool IsRewardedVideiLoaded_Victory() override;
  /// Shows it when ready; returns whether the show started. When it did not, the pending
  /// reward target is dropped, so no later video pays a reward nobody watched for.
  bool ShowRewardVideoAd_Victory();
  /// The video for coins, unlocks and items.
  bool IsRewardedVideiLoaded_NotEnoughCoins();
  bool ShowRewardVideoAd_NotEnoughCoins();
  /// Native ads are not offered; kept as the no-op screens may call.
  void RequestNativeAd() {}

  /// Puts the static fields back (each new engine is a new run).
  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

 private:
  static void bind(MessageTable& t);
  /// Visits `priority` in order for the interstitial placement id `placement`.
  void walk(const std::vector<std::string>& priority, const std::string& placement, bool skip_second_network);
  /// Shows `placement` on the network and counts it under `counter_tag`, when it is ready.
  bool show_network_ad(const std::string& placement, const char* counter_tag);
  bool online() const;
  OrvaneAds* adapter() const;
  Ads_Count_Analytics* counter() const;
};

}  // namespace ih
