/*
 * Routes each ad request to the network adapter on the same object or to the house-ad subscribers
 * in the static callback lists. Interstitials go through walk, which tries a placement's sources
 * in order and stops at the first that takes the request. Banners go through ShowBanner, which
 * clears the current one before choosing. Rewarded videos have no house fallback and report
 * failure to the caller. The adapter and the counter are looked up on each use and may be absent.
 */
#include "game/ads/AdManager.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/OrvaneAds.h"
#include "game/ads/read_date.h"

namespace ih {

bool AdManager::IsBannerOnScreen = false;
CallbackList AdManager::On_Show_Custom_Interstitial;
CallbackList AdManager::On_Hide_Custom_Banner;
CallbackList AdManager::On_Show_Custom_Banner;

namespace {

// Banner types below this value are network placements; this one and those above it go straight to
// the house banner.
constexpr int k_first_house_banner = static_cast<int>(BANNERTYPE::SimpleBanner);

}  // namespace

void AdManager::bind(MessageTable& t) {
  t.on("InitializeAds", &AdManager::InitializeAds);
  t.on("ShowInterstitial_MainMenu", &AdManager::ShowInterstitial_MainMenu);
  t.on("ShowInterstitial_LevelLOad", &AdManager::ShowInterstitial_LevelLOad);
  t.on("ShowInterstitial_Pause", &AdManager::ShowInterstitial_Pause);
  t.on("ShowInterstitial_LevelEnd", &AdManager::ShowInterstitial_LevelEnd);
  t.on("show_custom_inst", &AdManager::show_custom_inst);
  t.on("HideBanner", &AdManager::HideBanner);
  t.on(k_show_init, &AdManager::SHOW_Init);
  t.on(k_show_banner_test, &AdManager::SHOW_Banner_Test);
  t.on("ShowRewardVideoAd_Victory", &AdManager::ShowRewardVideoAd_Victory);
  t.on("ShowRewardVideoAd_NotEnoughCoins", &AdManager::ShowRewardVideoAd_NotEnoughCoins);
  t.on("RequestNativeAd", &AdManager::RequestNativeAd);
}

// The static lists outlive the components that subscribed, so they are emptied here to keep
// callbacks of an earlier run from being called in the next.
void AdManager::reset_run_state() {
  IsBannerOnScreen = false;
  On_Show_Custom_Interstitial.clear();
  On_Hide_Custom_Banner.clear();
  On_Show_Custom_Banner.clear();
}

void AdManager::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("AdManager.IsBannerOnScreen", state_value(IsBannerOnScreen));
}

bool AdManager::online() const {
  return game_object().engine().app().internet_reachability != NetworkReachability::NotReachable;
}

OrvaneAds* AdManager::adapter() const { return get_component<OrvaneAds>(); }
Ads_Count_Analytics* AdManager::counter() const { return get_component<Ads_Count_Analytics>(); }

void AdManager::InitializeAds() {
  if (OrvaneAds* a = adapter()) a->InitializeOrvaneAds();
}

// The connection and date tests belong to this entry; a placement method reached directly or by
// message runs without them. Offline, not even the house interstitial is requested.
void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) {
  if (!online()) return;
  // With DateChecker false the date plays no part; with it true, nothing shows until dev_release
  // is set.
  if (DateChecker && !read_date::dev_release) return;
  switch (Pr_InitType) {
    case INTERSTITIALTYPE::SettingsInterstitial:
    case INTERSTITIALTYPE::ExitInterstitial: ShowInterstitial_MainMenu(); break;
    case INTERSTITIALTYPE::LevelStartInterstitial: ShowInterstitial_LevelLOad(); break;
    case INTERSTITIALTYPE::PauseInterstitial: ShowInterstitial_Pause(); break;
    case INTERSTITIALTYPE::LevelEndInterstitial: ShowInterstitial_LevelEnd(); break;
    // Types without a source list of their own go straight to the house interstitial.
    default: show_custom_inst(); break;
  }
}

void AdManager::ShowInterstitial_MainMenu() {
  const OrvaneAds* a = adapter();
  // Without an adapter the constant id only fills the argument: the network step then fails and
  // the walk moves on to the next source.
  walk(MainMenuInitPriority, a ? a->InitPlacementId_MainMenu : OrvaneAds::k_main_menu_placement, false);
}

void AdManager::ShowInterstitial_LevelLOad() {
  const OrvaneAds* a = adapter();
  // With the default list the second network is skipped and "Server" shows the house interstitial,
  // so the placement id goes unused.
  walk(LevelLoadInitPriority, a ? a->InitPlacementId_LevelStart : OrvaneAds::k_level_start_placement, true);
}

void AdManager::ShowInterstitial_Pause() {
  // The pause placement shares the level-start id.
  const OrvaneAds* a = adapter();
  walk(PauseInitPriority, a ? a->InitPlacementId_LevelStart : OrvaneAds::k_level_start_placement, false);
}

void AdManager::ShowInterstitial_LevelEnd() {
  const OrvaneAds* a = adapter();
  walk(LevelEndInitPriority, a ? a->InitPlacementId_GameEnd : OrvaneAds::k_game_end_placement, true);
}

// Shows at most one ad. With "Orvane" then "Server", a ready placement ends the walk at the first
// entry; otherwise the second shows the house interstitial. An empty list shows nothing.
void AdManager::walk(const std::vector<std::string>& priority, const std::string& placement,
                     bool skip_second_network) {
  for (const std::string& source : priority) {
    if (source == k_source_network) {
      if (show_network_ad(placement, Ads_Count_Analytics::k_tag_orvane)) return;
      continue;
    }
    if (source == k_source_second_network && skip_second_network) continue;
    // "Server", and the second network where a walk does not skip it: the house interstitial.
    show_custom_inst();
    return;
  }
}

// True means Show was called, not that the ad was watched to its end. A missing counter does not
// change the result.
bool AdManager::show_network_ad(const std::string& placement, const char* counter_tag) {
  OrvaneAds* a = adapter();
  if (!a || !a->IsPlacementReady(placement)) return false;
  a->Show(placement);
  if (Ads_Count_Analytics* c = counter()) c->Push_Ad_Data(counter_tag);
  return true;
}

void AdManager::show_custom_inst() { On_Show_Custom_Interstitial.invoke(); }

void AdManager::ShowBanner(BANNERTYPE Pr_BannerType) {
  if (!online()) return;
  // Runs before the type is examined, so a network type that returns just below leaves no banner
  // at all. It also clears IsBannerOnScreen, so a true value further down can only come from the
  // adapter's ShowBanner call.
  HideBanner();
  if (static_cast<int>(Pr_BannerType) < k_first_house_banner) {
    if (IsAdmobAvailable) return;  // left to the second network, which this game does not have
    // The network's own banner first; the house banner when it has none.
    if (OrvaneAds* a = adapter()) a->ShowBanner();
    if (IsBannerOnScreen) return;
  }
  On_Show_Custom_Banner.invoke();
}

void AdManager::HideBanner() {
  IsBannerOnScreen = false;
  if (OrvaneAds* a = adapter()) a->HideBanner();
  On_Hide_Custom_Banner.invoke();
}

void AdManager::SHOW_Init() { ShowInterstitial_LevelEnd(); }

void AdManager::SHOW_Banner_Test() { ShowBanner(BANNERTYPE::LevelSelectionBanner); }

bool AdManager::IsRewardedVideiLoaded_Victory() {
  const OrvaneAds* a = adapter();
  return online() && a && a->IsPlacementReady(a->RewardVideoPlacementId_LevelEnd);
}

bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() {
  const OrvaneAds* a = adapter();
  return online() && a && a->IsPlacementReady(a->RewardVideoPlacementId_NotEnoughCoins);
}

// On success DoubleCoinsButtonObj is kept, because the reward is paid later, when the video
// finishes; the caller must therefore have set it before this call.
bool AdManager::ShowRewardVideoAd_Victory() {
  const OrvaneAds* a = adapter();
  if (a && show_network_ad(a->RewardVideoPlacementId_LevelEnd, Ads_Count_Analytics::k_tag_reward)) return true;
  DoubleCoinsButtonObj = nullptr;
  return false;
}

bool AdManager::ShowRewardVideoAd_NotEnoughCoins() {
  const OrvaneAds* a = adapter();
  if (a && show_network_ad(a->RewardVideoPlacementId_NotEnoughCoins, Ads_Count_Analytics::k_tag_reward)) return true;
  DoubleCoinsButtonObj = nullptr;
  return false;
}

}  // namespace ih
