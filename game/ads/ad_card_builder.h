#pragma once
// Builds the ad card and the banner strip on a canvas of their own that survives every scene
// load, above every screen of the game (the focus frame of the keys aside).
namespace ih {

class AdCard;
class Engine;

/// The canvas "AdCanvas" with its AdCard, kept across scenes.
AdCard& build_ad_card(Engine& engine);

}  // namespace ih
