#pragma once
// ScreenAds: the four ad operations every screen with ads offers, in one place. It keeps the
// screen's reference to the ads object (found by the tag "ads_obj") and forwards to the
// manager on it; with no ads object or no manager every call is skipped.
#include "engine/core/ref.h"
#include "game/ads/ad_placements.h"

namespace ih {

class Engine;
class Object;

class ScreenAds {
 public:
  /// Looks up the engine's active object tagged "ads_obj" (empty when there is none).
  void find(Engine& engine);
  /// The ads object found, if any.
  Object* object() const { return ads_obj_.get(); }
  void set_object(Object* ads_obj) { ads_obj_ = Ref<Object>(ads_obj); }

  void Show_Banner(BANNERTYPE type) const;
  void Hide_Banner() const;
  void show_ad_without_date_checker(INTERSTITIALTYPE type) const;
  void show_ad_with_date_checker(INTERSTITIALTYPE type) const;
  /// Starts the ad services through the manager.
  void InitializeAds() const;

 private:
  AdPlacements* manager() const;
  Ref<Object> ads_obj_;
};

}  // namespace ih
