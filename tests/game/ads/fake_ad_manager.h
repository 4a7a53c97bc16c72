#pragma once
// FakeAdManager: stands in for the ad placement manager on the persistent "ads_obj" and
// remembers what the screens asked of it, both by kind and in order.
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/ads/ad_placements.h"

namespace ih::test {

class FakeAdManager : public Component, public AdPlacements {
  IH_COMPONENT(FakeAdManager)

 public:
  int initialized = 0;
  int hides = 0;
  std::vector<BANNERTYPE> banners;
  std::vector<std::pair<INTERSTITIALTYPE, bool>> interstitials;   ///< with the date check or not
  /// Every call in order: "init", "hide", "banner N", "interstitial N" (+ " dated").
  std::vector<std::string> calls;

  void InitializeAds() override {
    ++initialized;
    calls.push_back("init");
  }
  void ShowBanner(BANNERTYPE type) override {
    banners.push_back(type);
    calls.push_back(banner_call(type));
  }
  void HideBanner() override {
    ++hides;
    calls.push_back("hide");
  }
  void ShowInterstitial(INTERSTITIALTYPE type, bool date_checked) override {
    interstitials.emplace_back(type, date_checked);
    calls.push_back("interstitial " + std::to_string(static_cast<int>(type)) + (date_checked ? " dated" : ""));
  }

  /// How a banner request reads in `calls`.
  static std::string banner_call(BANNERTYPE type) { return "banner " + std::to_string(static_cast<int>(type)); }
};

/// The ads object (tagged "ads_obj", surviving scene loads) with its fake manager.
inline FakeAdManager& add_fake_ads(Engine& engine) {
  Object& ads = engine.create_object("ads");
  ads.set_tag("ads_obj");
  engine.dont_destroy_on_load(ads);
  return ads.add_component<FakeAdManager>();
}

}  // namespace ih::test
