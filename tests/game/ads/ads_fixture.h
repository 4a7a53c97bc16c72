#pragma once
// The game on a fresh engine with the desktop's local ad network installed (ready at once,
// no window: every ad ends at the next frame as the policy says), the persistent ads object
// with its manager, adapter and counter, and a recorder of the analytics events sent.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/local_ads.h"
#include "engine/engine.h"
#include "game/ads/AdManager.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/OrvaneAds.h"
#include "game/state/pref_keys.h"
#include "platform/ads/local_ad_network.h"
#include "tests/game_setup.h"

namespace ih::test {

/// Keeps every analytics event sent, in order.
class RecordingAnalytics : public AnalyticsSink {
 public:
  explicit RecordingAnalytics(std::vector<std::pair<std::string, AnalyticsValues>>& events) : events_(events) {}
  void custom_event(const std::string& name, const AnalyticsValues& values) override {
    events_.emplace_back(name, values);
  }

 private:
  std::vector<std::pair<std::string, AnalyticsValues>>& events_;
};

/// The local network, noting every placement the game asked about or showed.
class SpyAdNetwork : public LocalAdNetwork {
 public:
  explicit SpyAdNetwork(Engine& engine)
      : LocalAdNetwork(engine.log(), [&engine] { return engine.time().realtime_precise(); },
                       local_ad_options(false)) {}
  bool is_ready(const std::string& placement) const override {
    asked.push_back(placement);
    return LocalAdNetwork::is_ready(placement);
  }
  void show(const std::string& placement) override {
    shown.push_back(placement);
    LocalAdNetwork::show(placement);
  }
  mutable std::vector<std::string> asked;
  std::vector<std::string> shown;
};

/// How many times each house-ad callback list was invoked.
struct HouseAdCalls {
  int interstitials = 0;
  int banners_shown = 0;
  int banners_hidden = 0;
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    network.set_load_delay(0);
    engine.set_analytics_sink(std::make_unique<RecordingAnalytics>(events));
    ads_obj.set_tag("ads_obj");
    engine.dont_destroy_on_load(ads_obj);
    manager.IsAdmobAvailable = false;
  }
  // The lists are run-wide: no subscriber of this fixture outlives it.
  ~AdsTest() override { AdManager::reset_run_state(); }

  /// Subscribes counters to the three house-ad lists, as the house-ad components do.
  void subscribe_house_ads() {
    AdManager::On_Show_Custom_Interstitial.subscribe([this] { ++house.interstitials; });
    AdManager::On_Show_Custom_Banner.subscribe([this] { ++house.banners_shown; });
    AdManager::On_Hide_Custom_Banner.subscribe([this] { ++house.banners_hidden; });
  }
  /// Starts the ads as boot does and lets the network announce its placements.
  void start_ads() {
    manager.InitializeAds();
    engine.step_frame();
  }
  void set_online(bool online) {
    engine.app().internet_reachability =
        online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
  int pref(const keys::IntKey& key) { return Prefs::get(key); }
  SpyAdNetwork& install(std::unique_ptr<SpyAdNetwork> spy) {
    SpyAdNetwork& installed = *spy;
    engine.set_ad_network(std::move(spy));
    return installed;
  }

  Engine engine{EngineOptions::quiet()};
  GameSetUp game{engine};
  SpyAdNetwork& network = install(std::make_unique<SpyAdNetwork>(engine));
  std::vector<std::pair<std::string, AnalyticsValues>> events;
  Object& ads_obj = engine.create_object("AdsObject");
  AdManager& manager = ads_obj.add_component<AdManager>();
  OrvaneAds& adapter = ads_obj.add_component<OrvaneAds>();
  Ads_Count_Analytics& counter = ads_obj.add_component<Ads_Count_Analytics>();
  HouseAdCalls house;
};

}  // namespace ih::test
