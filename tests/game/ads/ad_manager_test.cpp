// The ad placement manager: each interstitial placement's walk over its sources, with the
// network ready, not ready or the device offline; the count and event of a shown ad; the
// banners; the release-date gate of the dated requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/account_code_source.h"
#include "game/ads/read_date.h"
#include "game/ads/screen_ads.h"
#include "game/menus/main_menu_1.h"
#include "tests/game/ads/ads_fixture.h"

namespace ih::test {
namespace {

// Unready means the device is online but the network has no ad to give; Offline means the device
// itself has no connection. The two differ in outcome, since the house ads step in for the first
// but not for the second.
enum class Net { Ready, Unready, Offline };

// One row of the walk: a placement, the state of the network, and what must have been shown and
// counted afterwards.
struct WalkCase {
  INTERSTITIALTYPE placement;
  Net net;
  std::vector<std::string> shown_on_network;  ///< what the network was asked to show
  int house_interstitials;
  int orvane_count_added;
};

class AdManagerWalk : public AdsTest, public ::testing::WithParamInterface<WalkCase> {};

// The ads are started with a working network and only then is it made unready or the device taken
// offline, so start-up is the same in every row.
TEST_P(AdManagerWalk, ShowsTheFirstSourceThatCanShow) {
  const WalkCase& c = GetParam();
  subscribe_house_ads();
  start_ads();
  if (c.net == Net::Unready) network.set_policy(AdPolicy::Unready);
  if (c.net == Net::Offline) set_online(false);
  // The rows hold the change in the count, so they do not depend on the value the preferences
  // start with.
  const int count_before = pref(keys::Orvane_ad_count);

  // False asks for the ad without the release-date gate, which has its own test below.
  manager.ShowInterstitial(c.placement, false);

  EXPECT_EQ(network.shown, c.shown_on_network);
  EXPECT_EQ(house.interstitials, c.house_interstitials);
  EXPECT_EQ(pref(keys::Orvane_ad_count) - count_before, c.orvane_count_added);
}

using IT = INTERSTITIALTYPE;
// The pattern to keep: a ready network shows the placement's ad and adds 1 to the count, an
// unready one gives way to one house interstitial that is not counted, and offline shows nothing
// at all. Level start and the simple interstitial go to the house ads even when the network is
// ready. Settings and exit share one network placement, and pause uses the one named
// "LevelStartInstAd", so the expected names do not follow the placement names.
INSTANTIATE_TEST_SUITE_P(
    Placements, AdManagerWalk,
    ::testing::Values(
        WalkCase{IT::SettingsInterstitial, Net::Ready, {"MainMenuInstAd"}, 0, 1},
        WalkCase{IT::SettingsInterstitial, Net::Unready, {}, 1, 0},
        WalkCase{IT::SettingsInterstitial, Net::Offline, {}, 0, 0},
        WalkCase{IT::ExitInterstitial, Net::Ready, {"MainMenuInstAd"}, 0, 1},
        WalkCase{IT::ExitInterstitial, Net::Unready, {}, 1, 0},
        WalkCase{IT::LevelStartInterstitial, Net::Ready, {}, 1, 0},
        WalkCase{IT::LevelStartInterstitial, Net::Unready, {}, 1, 0},
        WalkCase{IT::LevelStartInterstitial, Net::Offline, {}, 0, 0},
        WalkCase{IT::PauseInterstitial, Net::Ready, {"LevelStartInstAd"}, 0, 1},
        WalkCase{IT::PauseInterstitial, Net::Unready, {}, 1, 0},
        WalkCase{IT::PauseInterstitial, Net::Offline, {}, 0, 0},
        WalkCase{IT::LevelEndInterstitial, Net::Ready, {"video"}, 0, 1},
        WalkCase{IT::LevelEndInterstitial, Net::Unready, {}, 1, 0},
        WalkCase{IT::LevelEndInterstitial, Net::Offline, {}, 0, 0},
        WalkCase{IT::SimpleInterstitial, Net::Ready, {}, 1, 0},
        WalkCase{IT::SimpleInterstitial, Net::Offline, {}, 0, 0}));

// Checks the questions as well as the shows: these two placements must not even ask whether the
// network is ready.
TEST_F(AdsTest, LevelStartAndHouseInterstitialsNeverAskTheNetwork) {
  subscribe_house_ads();
  start_ads();
  // Starting the ads may already have asked about placements, so the record is emptied first.
  network.asked.clear();
  manager.ShowInterstitial(INTERSTITIALTYPE::LevelStartInterstitial, false);
  manager.ShowInterstitial(INTERSTITIALTYPE::SimpleInterstitial, false);
  EXPECT_TRUE(network.asked.empty());
  EXPECT_EQ(house.interstitials, 2);
}

TEST_F(AdsTest, ASecondNetworkFirstInTheMainMenuListShowsTheHouseInterstitialThere) {
  // Only the level walks skip the second network; elsewhere it stands for the house ads.
  subscribe_house_ads();
  start_ads();
  // The network is ready and second in the list, yet it is not reached, because the walk ends at
  // the first source that shows something.
  manager.MainMenuInitPriority = {AdManager::k_source_second_network, AdManager::k_source_network};
  manager.ShowInterstitial_MainMenu();
  EXPECT_TRUE(network.shown.empty());
  EXPECT_EQ(house.interstitials, 1);
}

// The event carries the count from before this ad, 1, while the preference moves on to 2. Its name
// starts with a bare underscore because no component on the ads object supplies an account code
// here.
TEST_F(AdsTest, PauseOnTheNetworkCountsTheAdAndSendsItsEvent) {
  Prefs::set(keys::Orvane_ad_count, 1);  // the first-start value
  start_ads();
  manager.ShowInterstitial(INTERSTITIALTYPE::PauseInterstitial, false);
  EXPECT_EQ(pref(keys::Orvane_ad_count), 2);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "_For_Orvane");
  EXPECT_EQ(events[0].second, (AnalyticsValues{{"_Ad_count", 1}}));
}

// Stands in for the component that supplies the account code; placed on the ads object, it puts
// "iron" in front of the event names.
class FakeAccount : public Component, public AccountCodeSource {
  IH_COMPONENT(FakeAccount)
 public:
  std::string account_code() const override { return "iron"; }
};

// Three pushes give two events. The reward count starts at 1, is sent as 1 and ends at 2; had
// "Reward" been matched too, there would be a third event and the count would be 3.
TEST_F(AdsTest, CounterEventsCarryTheAccountCodeAndIgnoreUnknownTags) {
  ads_obj.add_component<FakeAccount>();
  Prefs::set(keys::Reward_ad_count, 1);
  counter.Push_Ad_Data("reward");
  counter.Push_Ad_Data("home");
  counter.Push_Ad_Data("Reward");  // tags are matched exactly
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "iron_For_Reward");
  EXPECT_EQ(events[0].second.at("_Ad_count"), 1);
  EXPECT_EQ(events[1].first, "iron_For_Home");
  EXPECT_EQ(pref(keys::Reward_ad_count), 2);
  EXPECT_EQ(pref(keys::Home_ad_count), 1);
}

// One row for the banners. The house fields count calls to the show and hide lists, so a row can
// expect both a hide and a show.
struct BannerCase {
  bool admob_available;
  BANNERTYPE placement;
  Net net;
  bool network_banner;  ///< the network's banner is up afterwards
  int house_shown;
  int house_hidden;
};

class AdManagerBanner : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

// The network's own banner and the manager's IsBannerOnScreen flag are checked against the same
// expectation, since the two must not drift apart.
TEST_P(AdManagerBanner, ShowsTheNetworkOrTheHouseBanner) {
  const BannerCase& c = GetParam();
  subscribe_house_ads();
  start_ads();
  manager.IsAdmobAvailable = c.admob_available;
  if (c.net == Net::Unready) network.set_policy(AdPolicy::Unready);
  if (c.net == Net::Offline) set_online(false);

  manager.ShowBanner(c.placement);

  EXPECT_EQ(!network.banner_on_screen().empty(), c.network_banner);
  EXPECT_EQ(AdManager::IsBannerOnScreen, c.network_banner);
  EXPECT_EQ(house.banners_shown, c.house_shown);
  EXPECT_EQ(house.banners_hidden, c.house_hidden);
}

using BT = BANNERTYPE;
// Every online row hides the house banner once, whatever is shown afterwards; offline touches
// neither list. With IsAdmobAvailable set, the network banner stays down even when ready. Without
// it, the level selection banner comes from the network, the pause banner falls back to the house
// when the network is unready, and the simple banner is a house banner in either case.
INSTANTIATE_TEST_SUITE_P(
    Placements, AdManagerBanner,
    ::testing::Values(BannerCase{true, BT::LevelEndBanner, Net::Ready, false, 0, 1},
                      BannerCase{true, BT::SimpleBanner, Net::Ready, false, 1, 1},
                      BannerCase{true, BT::NoBanner, Net::Ready, false, 1, 1},
                      BannerCase{false, BT::LevelSelectionBanner, Net::Ready, true, 0, 1},
                      BannerCase{false, BT::PauseBanner, Net::Unready, false, 1, 1},
                      BannerCase{false, BT::SimpleBanner, Net::Ready, false, 1, 1},
                      BannerCase{false, BT::LevelLoadBanner, Net::Offline, false, 0, 0}));

// The two hides come from the first ShowBanner and from HideBanner. The offline ShowBanner adds
// none, because it returns with the screen unchanged, whereas HideBanner has to work without a
// connection or the banner would be stuck.
TEST_F(AdsTest, HidingTakesTheBannerDownAlsoOffline) {
  subscribe_house_ads();
  start_ads();
  manager.ShowBanner(BANNERTYPE::LevelEndBanner);
  ASSERT_TRUE(AdManager::IsBannerOnScreen);
  set_online(false);
  manager.ShowBanner(BANNERTYPE::SimpleBanner);  // offline: what shows stays
  EXPECT_TRUE(AdManager::IsBannerOnScreen);
  manager.HideBanner();
  EXPECT_FALSE(AdManager::IsBannerOnScreen);
  EXPECT_TRUE(network.banner_on_screen().empty());
  EXPECT_EQ(house.banners_hidden, 2);
}

// With true as the second argument the request passes through the release-date gate, which is
// opened and closed here through dev_release. While it is closed, the house ads are held back as
// well as the network.
TEST_F(AdsTest, DatedRequestsWaitForTheReleaseDate) {
  subscribe_house_ads();
  start_ads();
  read_date::dev_release = false;
  manager.ShowInterstitial(INTERSTITIALTYPE::SettingsInterstitial, true);
  manager.ShowInterstitial(INTERSTITIALTYPE::SimpleInterstitial, true);
  EXPECT_TRUE(network.shown.empty());
  EXPECT_EQ(house.interstitials, 0);
  read_date::dev_release = true;
  manager.ShowInterstitial(INTERSTITIALTYPE::SettingsInterstitial, true);
  EXPECT_EQ(network.shown, (std::vector<std::string>{"MainMenuInstAd"}));
}

// The network is never initialised here, so the walk treats it as a source that cannot show, and
// the rewarded ad reports that it is not loaded.
TEST_F(AdsTest, NothingIsShownBeforeTheAdsAreStarted) {
  subscribe_house_ads();
  manager.ShowInterstitial(INTERSTITIALTYPE::PauseInterstitial, false);
  EXPECT_TRUE(network.shown.empty());
  EXPECT_EQ(house.interstitials, 1);  // the walk falls through to the house interstitial
  EXPECT_FALSE(manager.IsRewardedVideiLoaded_Victory());
}

// The messages go to the menu's own object, not to the manager, so this covers the whole way from
// a screen through its helper to the ads object.
TEST_F(AdsTest, ScreensReachTheManagerThroughTheirHelperMessages) {
  start_ads();
  main_menu_1& menu = engine.create_object("Menu").add_component<main_menu_1>();
  // The menu has its reference to the ads object only after a frame has run; messages sent before
  // that would have nowhere to go.
  engine.step_frame();
  ASSERT_EQ(menu.ads_obj(), &ads_obj);
  Object& screen = menu.game_object();

  // Placements travel as plain integers in the message, so the receiver has to check their range
  // and type itself.
  screen.send_message(ScreenAds::k_show_banner, MessageArg(static_cast<int>(BANNERTYPE::PauseBanner)));
  EXPECT_TRUE(AdManager::IsBannerOnScreen);
  screen.send_message(ScreenAds::k_hide_banner);
  EXPECT_FALSE(AdManager::IsBannerOnScreen);
  screen.send_message(ScreenAds::k_show_ad_without_date_checker,
                      MessageArg(static_cast<int>(INTERSTITIALTYPE::PauseInterstitial)));
  EXPECT_EQ(network.shown, (std::vector<std::string>{"LevelStartInstAd"}));
  // A number that is no placement is logged and shows nothing.
  screen.send_message(ScreenAds::k_show_ad_without_date_checker, MessageArg(9));
  // A string is refused even when it spells a real placement. The network's list still holds only
  // the pause ad from before, and no banner comes up.
  screen.send_message(ScreenAds::k_show_banner, MessageArg(std::string("PauseBanner")));
  EXPECT_EQ(network.shown.size(), 1u);
  EXPECT_FALSE(AdManager::IsBannerOnScreen);
}

}  // namespace
}  // namespace ih::test
