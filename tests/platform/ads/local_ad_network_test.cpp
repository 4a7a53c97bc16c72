// The desktop's local ad network: readiness after its load delay, shows that end only after
// the show call returned, the player's countdown, skip and close, the policies, the headless
// zero-frame shows, banners, the consent answer and unknown placements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "platform/ads/local_ad_network.h"

namespace ih::test {
namespace {

// Plays a local ad network against a hand-set clock: a test moves `now`, polls, and compares the
// strings Heard gathered from the listener callbacks, so their order is checked along with their
// content. A show changes `on_screen()` straight away, while its callbacks wait for a later
// `poll()`; most checks rest on that split. Tests that need loaded placements call `loaded()`
// first, which leaves the clock at 2.0, and the later times count from there.
struct Heard : Lifetime, AdNetworkListener {
  std::vector<std::string> calls;
  void on_ad_ready(const std::string& p) override { calls.push_back("ready " + p); }
  void on_ad_error(const std::string& m) override { calls.push_back("error " + m); }
  void on_ad_start(const std::string& p) override { calls.push_back("start " + p); }
  void on_ad_finish(const std::string& p, AdShowResult r) override {
    calls.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
  }
};

class LocalAds : public ::testing::Test {
 protected:
  LocalAds() { network.set_listener(heard); }

  static LocalAdNetworkOptions options() {
    LocalAdNetworkOptions o;
    o.interstitials = {"inter"};
    o.rewarded = {"reward"};
    o.banners = {"banner"};
    o.load_delay = 2.0;
    o.interstitial_length = 10.0;
    o.rewarded_length = 15.0;
    o.skip_after = 5.0;
    return o;
  }
  /// Initialised and past the load delay, with the ready calls heard and forgotten.
  void loaded() {
    // Needs the clock still at 0: the jump to 2.0 then meets the 2.0 second load delay exactly.
    network.initialize("game", false);
    now = 2.0;
    network.poll();
    heard.calls.clear();
  }
  /// Moves the clock on and polls, as a frame would.
  void at(double seconds) {
    now = seconds;
    network.poll();
  }

  // `now` and `log` stay above `network`, whose initialiser takes the log and a lambda reading the
  // clock; members are built in declaration order.
  double now = 0;
  Log log;
  LocalAdNetwork network{log, [this] { return now; }, options()};
  Heard heard;
};

TEST_F(LocalAds, PlacementsGetReadyAShortTimeAfterInitialisation) {
  EXPECT_FALSE(network.is_ready("inter"));
  network.initialize("game", true);
  EXPECT_TRUE(network.test_mode());
  // A tenth of a second short of the delay, so nothing may be ready or announced yet.
  at(1.9);
  EXPECT_FALSE(network.is_ready("inter"));
  EXPECT_TRUE(heard.calls.empty());
  at(2.0);
  EXPECT_TRUE(network.is_ready("inter"));
  EXPECT_TRUE(network.is_ready("reward"));
  EXPECT_FALSE(network.is_ready("banner"));  // no full-screen ad
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"ready inter", "ready reward"}));
  at(3.0);
  EXPECT_EQ(heard.calls.size(), 2u);  // announced once
}

TEST_F(LocalAds, AnInterstitialCountsDownAndMaySkipAfterFiveSeconds) {
  loaded();
  network.show("inter");
  EXPECT_TRUE(heard.calls.empty());  // nothing inside the show call
  ASSERT_NE(network.on_screen(), nullptr);
  EXPECT_FALSE(network.is_ready("inter"));  // one ad at a time
  at(2.5);
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"start inter"}));
  // Shown at 2.0 and 10 seconds long, the ad has 9.5 seconds left at 2.5, which reads as 10.
  EXPECT_EQ(network.on_screen()->seconds_left(), 10);
  // 4.9 seconds in, just under `skip_after`.
  at(6.9);
  EXPECT_FALSE(network.on_screen()->can_skip());
  network.skip_on_screen();
  network.close_on_screen();
  ASSERT_NE(network.on_screen(), nullptr);  // too early for either
  at(7.0);
  EXPECT_TRUE(network.on_screen()->can_skip());
  EXPECT_EQ(network.on_screen()->seconds_left(), 5);
  network.skip_on_screen();
  EXPECT_EQ(network.on_screen(), nullptr);
  // The skip clears the screen at once, but the finish call is held until the next poll, so only
  // the start has been heard.
  EXPECT_EQ(heard.calls.size(), 1u);
  at(7.1);
  EXPECT_EQ(heard.calls.back(), "finish inter 1");
  EXPECT_TRUE(network.is_ready("inter"));
}

TEST_F(LocalAds, ARewardedVideoCannotBeSkippedAndFinishesWhenClosedAtItsEnd) {
  loaded();
  network.show("reward");
  at(2.0);
  EXPECT_TRUE(network.on_screen()->rewarded);
  // 14.9 of the 15 seconds have run, so closing is still refused; at 17.0 the full length is
  // reached and the close takes effect.
  at(16.9);
  network.skip_on_screen();
  network.close_on_screen();
  ASSERT_NE(network.on_screen(), nullptr);
  at(17.0);
  EXPECT_TRUE(network.on_screen()->ended());
  EXPECT_FALSE(network.on_screen()->can_skip());
  network.close_on_screen();
  at(17.1);
  EXPECT_EQ(heard.calls.back(), "finish reward 2");
}

struct PolicyCase {
  AdPolicy policy;
  std::vector<std::string> calls;
};

// Joins the fixture to a parameter, so the policy cases reuse `loaded()`, `at()` and the same
// listener.
class LocalAdsPolicy : public LocalAds, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(LocalAdsPolicy, EndsTheNextShowsAtOnce) {
  loaded();
  network.set_policy(GetParam().policy);
  // Two rounds show that a policy stays in force after the first show instead of being used up by
  // it.
  for (int i = 0; i < 2; ++i) {
    heard.calls.clear();
    network.show("reward");
    EXPECT_EQ(network.on_screen(), nullptr);
    at(now + 0.1);
    EXPECT_EQ(heard.calls, GetParam().calls);
  }
}

// The last digit is the numeric AdShowResult: 2 for finished, 1 for skipped, 0 for failed. Skip
// gives 1 even for a rewarded ad, which the player cannot skip, and Unready fails with no start
// call before it.
INSTANTIATE_TEST_SUITE_P(
    Policies, LocalAdsPolicy,
    ::testing::Values(PolicyCase{AdPolicy::Finish, {"start reward", "finish reward 2"}},
                      PolicyCase{AdPolicy::Skip, {"start reward", "finish reward 1"}},
                      PolicyCase{AdPolicy::Fail, {"start reward", "finish reward 0"}},
                      PolicyCase{AdPolicy::Unready, {"finish reward 0"}}));

TEST_F(LocalAds, WithoutAWindowAnAdIsWatchedInZeroFrames) {
  loaded();
  network.set_on_screen(false);
  network.show("inter");
  EXPECT_EQ(network.on_screen(), nullptr);
  // One poll a tenth of a second after the show brings both start and finish, though the ad is 10
  // seconds long.
  at(2.1);
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"start inter", "finish inter 2"}));
}

TEST_F(LocalAds, UnreadyAndUnknownPlacementsFailAfterTheShowReturned) {
  network.show("inter");  // not initialised
  network.show("nowhere");
  EXPECT_TRUE(heard.calls.empty());
  // The clock has not moved: a poll alone delivers the held calls, in the order of the shows.
  network.poll();
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"finish inter 0", "error no full-screen placement \"nowhere\"",
                                                   "finish nowhere 0"}));
}

TEST_F(LocalAds, TheConsentAnswerReachesTheAd) {
  loaded();
  network.show("inter");
  EXPECT_FALSE(network.on_screen()->personalised);  // no answer: not personalised
  // Six seconds into the ad, so the skip is accepted and the screen is free for the second show,
  // with no poll needed between them.
  at(8.0);
  network.skip_on_screen();
  network.set_metadata("gdpr", "consent", "true");
  network.show("inter");
  EXPECT_TRUE(network.on_screen()->personalised);
}

TEST_F(LocalAds, TheBannerShowsOnceLoadedAndOnlyForItsPlacement) {
  network.show_banner("banner");
  EXPECT_EQ(network.banner_on_screen(), "");
  loaded();
  network.show_banner("inter");
  // Neither the request made before loading nor the one naming a full-screen placement puts a
  // banner up.
  EXPECT_EQ(network.banner_on_screen(), "");
  network.show_banner("banner");
  EXPECT_EQ(network.banner_on_screen(), "banner");
  network.hide_banner();
  EXPECT_EQ(network.banner_on_screen(), "");
}

TEST_F(LocalAds, PolicyNamesReadBack) {
  // The list is written out by hand, so a new policy is covered only once it is added here.
  for (AdPolicy p : {AdPolicy::Player, AdPolicy::Finish, AdPolicy::Skip, AdPolicy::Fail, AdPolicy::Unready}) {
    EXPECT_EQ(ad_policy_from_name(ad_policy_name(p)), p);
  }
  EXPECT_EQ(ad_policy_from_name("maybe"), std::nullopt);
}

}  // namespace
}  // namespace ih::test
