#include "game/ads/screen_ads.h"

#include "engine/core/object.h"
#include "engine/engine.h"

namespace ih {

void ScreenAds::find(Engine& engine) { ads_obj_ = Ref<Object>(engine.find_with_tag("ads_obj")); }

AdPlacements* ScreenAds::manager() const {
  Object* ads = ads_obj_.get();
  return ads ? ads->get_component<AdPlacements>() : nullptr;
}

void ScreenAds::Show_Banner(BANNERTYPE type) const {
  if (AdPlacements* m = manager()) m->ShowBanner(type);
}

void ScreenAds::Hide_Banner() const {
  if (AdPlacements* m = manager()) m->HideBanner();
}

void ScreenAds::show_ad_without_date_checker(INTERSTITIALTYPE type) const {
  if (AdPlacements* m = manager()) m->ShowInterstitial(type, false);
}

void ScreenAds::show_ad_with_date_checker(INTERSTITIALTYPE type) const {
  if (AdPlacements* m = manager()) m->ShowInterstitial(type, true);
}

void ScreenAds::InitializeAds() const {
  if (AdPlacements* m = manager()) m->InitializeAds();
}

}  // namespace ih
