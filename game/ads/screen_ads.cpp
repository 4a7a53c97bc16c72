/*
 * Gives screens one way to reach the ad placements and to turn message arguments into placement
 * types. find must run first, as the show and hide calls go through the object it stores; without
 * that object or its AdPlacements component they do nothing.
 */
#include "game/ads/screen_ads.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/log/log.h"

namespace ih {

namespace {

// `count` is one past the highest number allowed: with 4, the numbers 0 to 3 pass, while 4 or an
// argument that is not an int logs a warning and gives no value.
std::optional<int> placement_number(const MessageArg& arg, int count, const char* kind) {
  const int* n = std::get_if<int>(&arg);
  if (n && *n >= 0 && *n < count) return *n;
  Log::warning(std::string("ads: ") + kind + " placement must be a number from 0 to " + std::to_string(count - 1) +
               ", not " + message_arg_type_name(arg) + (n ? " " + std::to_string(*n) : std::string()));
  return std::nullopt;
}

}  // namespace

std::optional<BANNERTYPE> ScreenAds::banner_arg(const MessageArg& arg) {
  // The count comes from NoBanner, so it must stay the last enumerator, with the values running
  // from 0 without gaps; the cast relies on it.
  const auto n = placement_number(arg, static_cast<int>(BANNERTYPE::NoBanner) + 1, "a banner");
  return n ? std::optional<BANNERTYPE>(static_cast<BANNERTYPE>(*n)) : std::nullopt;
}

std::optional<INTERSTITIALTYPE> ScreenAds::interstitial_arg(const MessageArg& arg) {
  // SimpleInterstitial must likewise stay last in its enum.
  const auto n = placement_number(arg, static_cast<int>(INTERSTITIALTYPE::SimpleInterstitial) + 1, "an interstitial");
  return n ? std::optional<INTERSTITIALTYPE>(static_cast<INTERSTITIALTYPE>(*n)) : std::nullopt;
}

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
  // The second argument is the only difference between the two interstitial calls: false here,
  // true for the date-checked one.
  if (AdPlacements* m = manager()) m->ShowInterstitial(type, false);
}

void ScreenAds::show_ad_with_date_checker(INTERSTITIALTYPE type) const {
  if (AdPlacements* m = manager()) m->ShowInterstitial(type, true);
}

void ScreenAds::InitializeAds() const {
  if (AdPlacements* m = manager()) m->InitializeAds();
}

}  // namespace ih
