#pragma once
// The desktop's ad network, set up with the game's placements: the app installs it on its
// engine (and scenario tests on theirs, to drive the ads through the console).
#include <memory>

namespace ih {

class Engine;
class LocalAdNetwork;
struct LocalAdNetworkOptions;

/// The game's placements (its interstitials, rewarded videos and banner) for a local network.
LocalAdNetworkOptions local_ad_options(bool on_screen);

/// Installs a local ad network on `engine`; with `on_screen` false (no window) every ad is
/// shown for zero frames. Returns it (the engine owns it).
LocalAdNetwork& install_local_ad_network(Engine& engine, bool on_screen);

}  // namespace ih
