#pragma once
// Stand-ins the boot, loading and level-page tests share: an ad manager on an "ads_obj" and
// a main camera that counts the interface cues it hears.
#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/ads/ad_placements.h"

namespace ih::test {

/// Records what the screens ask of the ad manager.
class FakeAdManager : public Component, public AdPlacements {
  IH_COMPONENT(FakeAdManager)

 public:
  int initialized = 0;
  int banners_hidden = 0;
  void InitializeAds() override { ++initialized; }
  void ShowBanner(BANNERTYPE) override {}
  void HideBanner() override { ++banners_hidden; }
  void ShowInterstitial(INTERSTITIALTYPE, bool) override {}
};

/// Counts the interface cues sent to the main camera, by name.
class CueCounter : public Component {
  IH_COMPONENT(CueCounter)

 public:
  std::map<std::string, int> heard;
  void Click() { ++heard["Click"]; }
  void LockButton() { ++heard["LockButton"]; }

 private:
  static void bind(MessageTable& t) {
    t.on("Click", &CueCounter::Click);
    t.on("LockButton", &CueCounter::LockButton);
  }
};

/// The persistent ads object with its fake manager.
inline FakeAdManager& add_fake_ads(Engine& engine) {
  Object& ads = engine.create_object("ads");
  ads.set_tag("ads_obj");
  engine.dont_destroy_on_load(ads);
  return ads.add_component<FakeAdManager>();
}

/// A main camera that hears the cues.
inline CueCounter& add_cue_camera(Engine& engine) {
  Object& camera = engine.create_object("Main Camera");
  camera.set_tag(k_main_camera_tag);
  camera.add_component<Camera>();
  return camera.add_component<CueCounter>();
}

}  // namespace ih::test
