#pragma once
// The house ads a scene shows: the house interstitial (full screen, with its countdown, store,
// privacy and close buttons) and the house banner along the bottom, on a canvas of their own
// above the scene's, and the icon ad a menu places among its buttons. They start with the
// built-in games and take over the downloaded ones as the house-ads data fills up.
#include "engine/core/math.h"

namespace ih {

class Custom_Interstitial;
class Engine;
class Object;
class Transform;
class custom_banner_timer;
class native_icon_ad;

struct HouseAds {
  Custom_Interstitial& interstitial;
  custom_banner_timer& banner;
};

/// The interstitial and the banner of the scene being built; the banner is pinned at
/// `banner_anchor` and `banner_position`, where it covers none of the scene's controls.
HouseAds build_house_ads(Engine& engine, Vec2 banner_anchor, Vec2 banner_position);

/// An icon ad under `parent`, pinned at `anchor` and `position`.
native_icon_ad& build_house_icon_ad(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position);

}  // namespace ih
