#pragma once
// The three callback lists through which the ad placement manager reaches the house ads: the
// house-ad components subscribe to them while they are enabled.
#include "engine/core/callback_list.h"

namespace ih {

struct HouseAdLists {
  CallbackList& show_interstitial;  ///< shows the house interstitial
  CallbackList& hide_banner;        ///< hides the house banner
  CallbackList& show_banner;        ///< shows the house banner
};

/// The ad placement manager's three static lists.
HouseAdLists house_ad_lists();

}  // namespace ih
