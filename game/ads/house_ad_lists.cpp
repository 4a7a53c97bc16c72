#include "game/ads/house_ad_lists.h"

namespace ih {

namespace {
// Until the placement manager owns them, the lists live here.
CallbackList show_interstitial_list;
CallbackList hide_banner_list;
CallbackList show_banner_list;
}  // namespace

HouseAdLists house_ad_lists() { return {show_interstitial_list, hide_banner_list, show_banner_list}; }

}  // namespace ih
