// Rewarded videos: each reward kind granted once when its video was watched to the end and
// never after a skip or a failure; the first set flag deciding the kind; doubled coins paying
// the mission's coins exactly once more; the ammunition video holding and releasing the
// enemies; what an offline or unloaded button hides; the pending target never left stale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/text.h"
#include "game/ads/reward_video_interface.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/state/game_data.h"
#include "tests/game/ads/ads_fixture.h"

namespace ih::test {
namespace {

using Kind = reward_video_interface::Kind;

// Fixture for the tests below: the ads are started before a button exists, so each button is set
// up against a running manager and a network whose next result a test picks with a policy.
class RewardVideo : public AdsTest {
 protected:
  RewardVideo() { start_ads(); }

  /// A reward button of `kind` (its flag set as a scene sets it), shown.
  reward_video_interface& button(Kind kind, const std::string& name = "RewardButton") {
    // The batch holds back the component's start-up until its flag is set. Start-up decides
    // whether the button stays visible from its kind, so a flag set after end_batch would come too
    // late for that decision.
    engine.begin_batch();
    Object& o = engine.create_object(name);
    reward_video_interface& r = o.add_component<reward_video_interface>();
    set_flag(r, kind);
    engine.end_batch();
    return r;
  }
  // Sets one flag and clears none, so repeated calls on one button pile flags up; the test of the
  // flag order relies on this.
  static void set_flag(reward_video_interface& r, Kind kind) {
    switch (kind) {
      case Kind::DoubleCoins: r.is_double_coins = true; break;
      case Kind::CoinGift: r.is_any_panel_to_enable = true; break;
      case Kind::UnlockLevels: r.IsUnlockLevels = true; break;
      case Kind::UnlockWeapon: r.IsUnlockCarsOrWeapons = true; break;
      case Kind::Ammo: r.IsGetAmmoButton = true; break;
      case Kind::Medikit: r.is_medikit_reward = true; break;
      case Kind::Airstrike: r.is_Airstrike_reward = true; break;
      case Kind::None: break;
    }
  }
  /// Presses the button and lets the network end the video as `policy` says.
  void watch(reward_video_interface& r, AdPolicy policy) {
    // The policy has to be in place before the press, because the press is what asks for the
    // video. The frame stepped afterwards lets the result reach the button before the caller
    // checks anything.
    network.set_policy(policy);
    r.double_coins_pressed();
    engine.step_frame();
  }
};

// One reward that can be measured as a stored number going up by a fixed amount.
struct KindCase {
  const char* name;
  Kind kind;
  std::function<int()> reading;  ///< the stored value the reward raises
  int raised_by;
};

// DoubleCoins and Ammo are left out because neither fits a fixed raise: one pays whatever the
// mission earned, the other acts on the enemies. They have their own tests below. The UnlockWeapon
// row reads weapon 1 because button() leaves weapon_number at its default.
const KindCase k_kinds[] = {
    {"CoinGift", Kind::CoinGift, [] { return Prefs::get(keys::total_coins); }, 10},
    {"UnlockLevels", Kind::UnlockLevels, [] { return Prefs::get(keys::levels_unlocked); }, 5},
    {"UnlockWeapon", Kind::UnlockWeapon, [] { return Prefs::get_int(keys::weapons_unlocked(1)); }, 1},
    {"Medikit", Kind::Medikit, [] { return Prefs::get(keys::medic_pack_count); }, 1},
    {"Airstrike", Kind::Airstrike, [] { return Prefs::get(keys::air_strike_count); }, 1},
};

class RewardKind : public RewardVideo, public ::testing::WithParamInterface<KindCase> {};

// Reads the stored value before the video and compares the difference, so the test does not depend
// on the values a fresh game starts with.
TEST_P(RewardKind, IsGrantedOnceAfterAFinishedVideo) {
  const KindCase& c = GetParam();
  const int before = c.reading();
  reward_video_interface& r = button(c.kind);
  watch(r, AdPolicy::Finish);
  EXPECT_EQ(c.reading(), before + c.raised_by);
  // Paying must also clear the manager's pending target; a target left behind could be paid again
  // by the next finished video.
  EXPECT_FALSE(manager.DoubleCoinsButtonObj);
  // A later video of any button finishing pays this one nothing more.
  watch(button(Kind::None, "Other"), AdPolicy::Finish);
  // This video is started from the manager with no button pressed, and the policy is still Finish
  // from the line above. It would pay the first button again if that were still remembered.
  manager.ShowRewardVideoAd_NotEnoughCoins();
  engine.step_frame();
  EXPECT_EQ(c.reading(), before + c.raised_by);
}

// Both endings are checked against the same starting value, so a reward paid after the skip would
// show up in the failure round too. Each round presses a new button.
TEST_P(RewardKind, IsNotGrantedAfterASkipOrAFailure) {
  const KindCase& c = GetParam();
  const int before = c.reading();
  for (AdPolicy policy : {AdPolicy::Skip, AdPolicy::Fail}) {
    watch(button(c.kind), policy);
    EXPECT_EQ(c.reading(), before) << ad_policy_name(policy);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewardKind, ::testing::ValuesIn(k_kinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardVideo, TheFirstFlagInOrderDecidesTheKind) {
  // Each flag beats every flag after it.
  const Kind order[] = {Kind::DoubleCoins, Kind::CoinGift, Kind::UnlockLevels, Kind::UnlockWeapon,
                        Kind::Ammo,        Kind::Medikit,  Kind::Airstrike};
  // Round 0 sets all seven flags and expects DoubleCoins; round 2 sets UnlockLevels and everything
  // after it and expects UnlockLevels; the last round sets Airstrike alone. The array therefore
  // has to list the kinds in the order in which kind() gives them precedence.
  for (size_t first = 0; first < std::size(order); ++first) {
    reward_video_interface& r = button(Kind::None);
    for (size_t i = first; i < std::size(order); ++i) set_flag(r, order[i]);
    EXPECT_EQ(r.kind(), order[first]) << first;
  }
  EXPECT_EQ(button(Kind::None).kind(), Kind::None);
}

TEST_F(RewardVideo, DoubleCoinsPaysTheMissionsCoinsExactlyOnceMore) {
  InGameGUI& gui = engine.create_object("HUD").add_component<InGameGUI>();
  // The HUD's total is the amount to pay again: 560 stored plus 560 more gives 1120, both in the
  // preferences and in the HUD's own figure.
  gui.total_coins = 560;  // paid already by the results
  Prefs::set(keys::total_coins, 560);
  reward_video_interface& r = button(Kind::DoubleCoins);
  watch(r, AdPolicy::Finish);
  EXPECT_EQ(Prefs::get(keys::total_coins), 1120);
  EXPECT_EQ(gui.total_coins, 1120);
  EXPECT_FALSE(r.game_object().active_self());
  // A finished video for another button must leave the coins at 1120. Had the first button stayed
  // pending or the doubling been repeated, the total would have moved.
  watch(button(Kind::Medikit), AdPolicy::Finish);
  EXPECT_EQ(Prefs::get(keys::total_coins), 1120);
}

TEST_F(RewardVideo, AWeaponUnlockMakesItTheCurrentAndSelectedWeapon) {
  // The button starts with no kind and gets its flag afterwards, so this test also needs the kind
  // to be read no earlier than the press.
  reward_video_interface& r = button(Kind::None);
  r.IsUnlockCarsOrWeapons = true;
  r.weapon_number = 3;
  Object& armory = engine.create_object("Weapon_Selection");
  Object& reward = engine.create_object("RewardPanel");
  reward.set_active(false);
  r.Weapon_Selection = Ref<Object>(armory);
  r.panel_to_enable_for_reward = Ref<Object>(reward);
  watch(r, AdPolicy::Finish);
  // Weapon 3 has to arrive in three places: its unlock entry, the stored current weapon and the
  // running game's selection. Checking one would not show that the others agree.
  EXPECT_EQ(Prefs::get_int(keys::weapons_unlocked(3)), 1);
  EXPECT_EQ(Prefs::get(keys::current_weapon), 3);
  EXPECT_EQ(game_data::Instance(engine).ist_weapon_no(), 3);
  EXPECT_FALSE(armory.active_self());
  EXPECT_TRUE(reward.active_self());
}

TEST_F(RewardVideo, ACoinGiftShowsItsAmountAndARandomOneStaysInItsRange) {
  reward_video_interface& r = button(Kind::CoinGift);
  Text& amount = engine.create_object("Amount").add_component<Text>();
  r.coins_text = Ref<Text>(amount);
  watch(r, AdPolicy::Finish);
  EXPECT_EQ(amount.text, "10");
  // The fixed gift above left "10" in the text. A random gift that paid without writing its amount
  // would leave that 10 standing and fail the upper bound, since the range is 0 to 9. Twenty draws
  // sample the range and do not prove it.
  for (int i = 0; i < 20; ++i) {
    reward_video_interface& random = button(Kind::CoinGift);
    random.random_coins_or_not = true;
    random.coins_text = Ref<Text>(amount);
    watch(random, AdPolicy::Finish);
    const int paid = std::stoi(amount.text);
    EXPECT_GE(paid, 0);
    EXPECT_LT(paid, 10);
  }
}

TEST_F(RewardVideo, TheAmmunitionVideoHoldsTheEnemiesUntilItIsWatched) {
  EnemyWaveSystem& waves = engine.create_object("Waves").add_component<EnemyWaveSystem>();
  Object& enemy = engine.create_object("Enemy");
  SoldierAI& ai = enemy.add_component<SoldierAI>();
  // The hold and the release reach soldiers through this list, so an enemy missing from it would
  // not be affected by the video.
  waves.EnemySpawned.emplace_back(enemy);
  Object& offer = engine.create_object("GetAmmoPanel");
  reward_video_interface& r = button(Kind::Ammo);
  // The button sits inside the panel that the press switches off, so it goes inactive along with
  // it. The release at the end must still work from there.
  r.transform().set_parent(&offer.transform());
  r.PanelToOffAfterAd_GetAmmo = Ref<Object>(offer);
  r.WaveSystem = Ref<EnemyWaveSystem>(waves);

  // The video stays up while the player watches it: the network leaves it to him.
  network.set_policy(AdPolicy::Player);
  network.set_on_screen(true);
  r.double_coins_pressed();
  engine.step_frame();
  EXPECT_FALSE(offer.active_self());
  EXPECT_FALSE(ai.IsAllowToAttack);
  ASSERT_NE(network.on_screen(), nullptr);
  // Running past the video's full length is not enough to free the enemies; they stay held until
  // the player closes it. The extra 0.1 s puts the clock clearly beyond the end.
  engine.advance(network.on_screen()->length + 0.1);
  EXPECT_FALSE(ai.IsAllowToAttack);
  network.close_on_screen();
  engine.step_frame();
  EXPECT_TRUE(ai.IsAllowToAttack);
}

// Holding the enemies is only right if a video follows to release them. When none can start, they
// must stay free to attack and the manager must not keep the button as its target.
TEST_F(RewardVideo, AVideoThatCannotStartHoldsNothingAndLeavesNoTarget) {
  EnemyWaveSystem& waves = engine.create_object("Waves").add_component<EnemyWaveSystem>();
  Object& enemy = engine.create_object("Enemy");
  SoldierAI& ai = enemy.add_component<SoldierAI>();
  waves.EnemySpawned.emplace_back(enemy);
  reward_video_interface& ammo = button(Kind::Ammo);
  ammo.WaveSystem = Ref<EnemyWaveSystem>(waves);
  network.set_policy(AdPolicy::Unready);
  ammo.double_coins_pressed();
  EXPECT_TRUE(ai.IsAllowToAttack);
  EXPECT_FALSE(manager.DoubleCoinsButtonObj);

  // Nor does a stale target get paid by the next, unrelated video.
  const int kits = Prefs::get(keys::medic_pack_count);
  // Pressed while the network is still unready, so this medikit was never earned. The policy
  // changes only afterwards, and the victory video that then finishes must not pay for it.
  button(Kind::Medikit).double_coins_pressed();
  network.set_policy(AdPolicy::Finish);
  manager.ShowRewardVideoAd_Victory();
  engine.step_frame();
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), kits);
}

TEST_F(RewardVideo, AFinishedInterstitialPaysNoPendingReward) {
  // A skipped video leaves its button pending; the level-end interstitial ("video") that
  // then runs to its end is no rewarded video and pays nothing.
  const int kits = Prefs::get(keys::medic_pack_count);
  watch(button(Kind::Medikit), AdPolicy::Skip);
  // Confirms that a reward really is pending; otherwise the unchanged kit count at the end would
  // prove nothing.
  ASSERT_TRUE(manager.DoubleCoinsButtonObj);
  network.set_policy(AdPolicy::Finish);
  manager.ShowInterstitial(INTERSTITIALTYPE::LevelEndInterstitial, false);
  engine.step_frame();
  // Makes sure the interstitial was actually shown, so that the check below follows a video that
  // ran and not one that was refused.
  ASSERT_EQ(network.shown.back(), "video");
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), kits);
}

// A start situation and what should still be visible after it. `button_shown` and
// `ammo_panel_shown` are separate because the ammunition offer hides its panel where the other
// kinds hide the button.
struct OfferCase {
  const char* name;
  Kind kind;
  bool online;
  bool loaded;
  bool button_shown;
  bool ammo_panel_shown;
};

class RewardOffer : public RewardVideo, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RewardOffer, IsHiddenWhenItsVideoCannotBeShown) {
  const OfferCase& c = GetParam();
  set_online(c.online);
  // Only the unloaded cases change the policy; the fixture's default counts as loaded, as the
  // CoinGiftLoaded row needs. Connection and policy are both set before end_batch, because the
  // button looks at them when it starts.
  if (!c.loaded) network.set_policy(AdPolicy::Unready);
  Object& ammo_panel = engine.create_object("GetAmmoPanel");
  engine.begin_batch();
  Object& o = engine.create_object("Offer");
  reward_video_interface& r = o.add_component<reward_video_interface>();
  set_flag(r, c.kind);
  r.PanelToOffAfterAd_GetAmmo = Ref<Object>(ammo_panel);
  engine.end_batch();
  // active_self reads each object's own switch. The panel is not the button's parent here, so the
  // two results cannot hide one another.
  EXPECT_EQ(o.active_self(), c.button_shown);
  EXPECT_EQ(ammo_panel.active_self(), c.ammo_panel_shown);
}

// DoubleCoins hides only when offline, while CoinGift also hides when its video is not loaded. The
// rows of other kinds expect the linked ammunition panel to stay on, which shows that only Ammo
// touches it.
INSTANTIATE_TEST_SUITE_P(
    Offers, RewardOffer,
    ::testing::Values(OfferCase{"DoubleCoinsOffline", Kind::DoubleCoins, false, true, false, true},
                      OfferCase{"DoubleCoinsNotLoaded", Kind::DoubleCoins, true, false, true, true},
                      OfferCase{"CoinGiftOffline", Kind::CoinGift, false, true, false, true},
                      OfferCase{"CoinGiftNotLoaded", Kind::CoinGift, true, false, false, true},
                      OfferCase{"CoinGiftLoaded", Kind::CoinGift, true, true, true, true},
                      OfferCase{"MedikitNotLoaded", Kind::Medikit, true, false, false, true},
                      OfferCase{"AmmoOffline", Kind::Ammo, false, true, true, false},
                      OfferCase{"AmmoNotLoaded", Kind::Ammo, true, false, true, false},
                      OfferCase{"AmmoLoaded", Kind::Ammo, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ih::test
