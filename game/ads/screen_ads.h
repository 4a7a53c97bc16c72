#pragma once
// ScreenAds: the four ad operations every screen with ads offers, in one place. It keeps the
// screen's reference to the ads object (found by the tag "ads_obj") and forwards to the
// manager on it; with no ads object or no manager every call is skipped.
#include <optional>

#include "engine/core/class_info.h"
#include "engine/core/ref.h"
#include "game/ads/ad_placements.h"

namespace ih {

class Engine;
class Object;

class ScreenAds {
 public:
  // The helpers as messages, with the placement's number as an int argument.
  static constexpr const char* k_show_banner = "Show_Banner";
  static constexpr const char* k_hide_banner = "Hide_Banner";
  static constexpr const char* k_show_ad_without_date_checker = "show_ad_without_date_checker";
  static constexpr const char* k_show_ad_with_date_checker = "show_ad_with_date_checker";

  /// Which of the helpers a screen offers.
  enum class Helpers { HideOnly, Banners, All };

  /// Registers the screen's helpers in its message table; `ads` is the screen's ScreenAds.
  template <class U>
  static void bind(MessageTable& t, ScreenAds U::*ads, Helpers which) {
    t.on_raw(k_hide_banner, [ads](Component& c, const MessageArg&) { (static_cast<U&>(c).*ads).Hide_Banner(); });
    if (which == Helpers::HideOnly) return;
    t.on_raw(k_show_banner, [ads](Component& c, const MessageArg& arg) {
      if (auto type = banner_arg(arg)) (static_cast<U&>(c).*ads).Show_Banner(*type);
    });
    if (which == Helpers::Banners) return;
    t.on_raw(k_show_ad_without_date_checker, [ads](Component& c, const MessageArg& arg) {
      if (auto type = interstitial_arg(arg)) (static_cast<U&>(c).*ads).show_ad_without_date_checker(*type);
    });
    t.on_raw(k_show_ad_with_date_checker, [ads](Component& c, const MessageArg& arg) {
      if (auto type = interstitial_arg(arg)) (static_cast<U&>(c).*ads).show_ad_with_date_checker(*type);
    });
  }
  /// A message's placement number as a placement; logged and empty when it is none.
  static std::optional<BANNERTYPE> banner_arg(const MessageArg& arg);
  static std::optional<INTERSTITIALTYPE> interstitial_arg(const MessageArg& arg);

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
