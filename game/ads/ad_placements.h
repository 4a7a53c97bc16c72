#pragma once
// The ad placements a screen may ask for, and the interface of the ad placement manager that
// lives on the persistent "ads_obj". Screens never call the manager directly: they go through
// ScreenAds, which does nothing when there is no ads object.
namespace ih {

enum class BANNERTYPE {
  LevelSelectionBanner = 0,
  LevelLoadBanner = 1,
  PauseBanner = 2,
  LevelEndBanner = 3,
  SimpleBanner = 4,
  NoBanner = 5,
};

enum class INTERSTITIALTYPE {
  SettingsInterstitial = 0,
  ExitInterstitial = 1,
  LevelStartInterstitial = 2,
  PauseInterstitial = 3,
  LevelEndInterstitial = 4,
  SimpleInterstitial = 5,
};

/// What the ad placement manager offers the screens; the manager component implements it.
class AdPlacements {
 public:
  virtual ~AdPlacements() = default;
  /// Starts the ad services (after the consent answer).
  virtual void InitializeAds() = 0;
  virtual void ShowBanner(BANNERTYPE type) = 0;
  virtual void HideBanner() = 0;
  /// Shows an interstitial; `date_checked` keeps it off until the release date.
  virtual void ShowInterstitial(INTERSTITIALTYPE type, bool date_checked) = 0;
};

}  // namespace ih
