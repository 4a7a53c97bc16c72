// The house-ad components: which slot the interstitial shows and which downloaded games it
// and the icon forms take over, the banners requested as it closes, the countdown, the
// banner's and icon ad's reaction to the manager's lists and to being offline, and the store
// buttons.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/house_ad_lists.h"
#include "game/ads/native_icon_ad.h"
#include "game/ads/open_adv_games.h"
#include "game/ads/timer_counter.h"
#include "game/menus/links.h"
#include "tests/game/ads/fake_ad_manager.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

// Two by two pixels with four values each make the 16 values. Each call builds a new object, so a
// test can tell by the reference alone which picture was taken over.
PictureRef a_picture() {
  auto p = std::make_shared<Picture>();
  p->width = p->height = 2;
  p->pixels.assign(16, 200);
  return p;
}

/// Hears the display counter's message on the ads object.
class CountRecorder : public Component {
  IH_COMPONENT(CountRecorder)

 public:
  // Tags in the order they arrived; an empty list means that no display was counted.
  std::vector<std::string> tags;
  void Push_Ad_Data(std::string tag) { tags.push_back(std::move(tag)); }

 private:
  // Ties the message name to the handler, which is how a message sent by name reaches Push_Ad_Data
  // and ends up in `tags`.
  static void bind(MessageTable& t) { t.on(Ads_Count_Analytics::k_push_ad_data, &CountRecorder::Push_Ad_Data); }
};

// Puts the fake manager, the download data and the count recorder on one ads object. Tests write
// downloads into `data`, drive a component, then read `manager.calls`, `counts->tags` and the
// opened addresses.
class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() : manager(test::add_fake_ads(engine)) {
    Object& ads = manager.game_object();
    data = &ads.add_component<Get_Data_From_Server>();
    counts = &ads.add_component<CountRecorder>();
    // The offline client fails the boot downloads at the first frame; tests fill slots by hand.
    engine.step_frame();
    // This counter is static and outlives the fixture, so without the reset a value set by one
    // test would choose the slot in the next.
    Get_Data_From_Server::inst_counter = 0;
  }

  /// A house interstitial with five built-in slots "builtin/N.png" and links "...=built.N".
  Custom_Interstitial& interstitial() {
    // The components and references are added while the holder is inactive, so the interstitial
    // finds everything in place when it wakes. The frame stepped at the end lets it finish
    // starting before a test uses it.
    Object& holder = engine.create_object("HouseInterstitial");
    holder.set_active(false);  // set up as a scene sets it up, before it wakes
    Custom_Interstitial& inst = holder.add_component<Custom_Interstitial>();
    Object& picture = engine.create_object("Picture", &holder.transform());
    inst.inst_bg = Ref<RawImage>(picture.add_component<RawImage>());
    Object& timer = engine.create_object("Timer", &holder.transform());
    // The timer begins switched off so that a test can see the interstitial switch it on.
    timer.set_active(false);
    inst.TimerImageObj = Ref<Object>(timer);
    // Slots 0 to 4. The picture reference is null because a built-in slot is known by its texture
    // name; the slot number is in both name and link, so a mix-up shows.
    for (int i = 0; i < 5; ++i) {
      inst.inst_images.push_back({"builtin/" + std::to_string(i) + ".png", nullptr});
      inst.links.push_back("market://details?id=built." + std::to_string(i));
    }
    holder.set_active(true);
    engine.step_frame();
    return inst;
  }
  // Fills a slot as a finished download would, but leaves inst_counter alone. The test must set
  // the counter itself to say which slot is the newest.
  void download_inst(int slot, PictureRef picture, std::string link) {
    data->Inst_images[static_cast<size_t>(slot)] = std::move(picture);
    data->inst_links[static_cast<size_t>(slot)] = std::move(link);
  }
  RawImage& shown(Custom_Interstitial& inst) { return *inst.inst_bg.get(); }

  // Members are built in the order declared, and both `game` and `manager` need the engine, so it
  // has to stay first. It is also destroyed last.
  Engine engine{EngineOptions::quiet()};
  test::GameSetUp game{engine};
  // A reference to a component that lives on an object of the engine above.
  test::FakeAdManager& manager;
  Get_Data_From_Server* data = nullptr;
  CountRecorder* counts = nullptr;
};

// The show request goes through the shared list and not through a direct call, so this also checks
// that the interstitial joins the list on waking and leaves it when disabled.
TEST_F(HouseAdsTest, TheInterstitialStartsHiddenAndShowsWhenTheManagerCallsIt) {
  Custom_Interstitial& inst = interstitial();
  EXPECT_FALSE(inst.inst_bg->game_object().active_self());
  // The simple banner is already requested at the start, before the interstitial has been shown or
  // closed.
  EXPECT_EQ(manager.calls.back(), test::FakeAdManager::banner_call(BANNERTYPE::SimpleBanner));

  house_ad_lists().show_interstitial.invoke();
  EXPECT_TRUE(inst.inst_bg->game_object().active_self());
  EXPECT_TRUE(inst.TimerImageObj->active_self());
  EXPECT_TRUE(Custom_Interstitial::custom_ins_started);
  EXPECT_EQ(manager.calls.back(), "hide");
  // Nothing downloaded yet: slot 0, built in.
  EXPECT_EQ(inst.slot_shown(), 0);
  EXPECT_EQ(shown(inst).texture, "builtin/0.png");
  // Exactly one display is counted, under "home", for this interstitial that has no mission
  // panels.
  EXPECT_EQ(counts->tags, std::vector<std::string>{"home"});

  inst.UI_Close_btn();
  EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
  EXPECT_FALSE(inst.inst_bg->game_object().active_self());

  // Disabled, it leaves the list.
  inst.set_enabled(false);
  house_ad_lists().show_interstitial.invoke();
  EXPECT_FALSE(inst.inst_bg->game_object().active_self());
}

TEST_F(HouseAdsTest, TheInterstitialShowsTheNewestDownloadUnlessItIsThisGame) {
  Custom_Interstitial& inst = interstitial();
  const PictureRef third = a_picture();
  download_inst(3, third, "market://details?id=com.other.game");
  // Slot 2 promotes this very game, but the counter below points at slot 3, so slot 2 plays no
  // part in the first show.
  download_inst(2, a_picture(), "market://details?id=" + engine.app().identifier);
  Get_Data_From_Server::inst_counter = 3;
  inst.Show_Custom_Interstitial();
  EXPECT_EQ(inst.slot_shown(), 3);
  // Compares references, so it must be the downloaded picture itself and not merely an equal one.
  EXPECT_EQ(shown(inst).picture, third);
  EXPECT_EQ(inst.links[3], "market://details?id=com.other.game");
  // Following the link also closes the interstitial, as the flag checked below shows.
  inst.open_game();
  EXPECT_EQ(engine.app().opened_urls().back(), "market://details?id=com.other.game");
  EXPECT_FALSE(Custom_Interstitial::custom_ins_started);

  struct Case {
    const char* what;
    std::string link;
  };
  // Both links make the downloaded slot unusable. The slot number still follows the counter, but
  // picture and link stay the built-in ones, so the player never sees the new picture with the old
  // link or the reverse.
  const Case kept[] = {
      {"this game itself", "market://details?id=" + engine.app().identifier},
      {"a link without \"=\"", "https://store.example/this-has-no-package"},
  };
  for (const Case& c : kept) {
    SCOPED_TRACE(c.what);
    download_inst(2, a_picture(), c.link);
    Get_Data_From_Server::inst_counter = 2;
    inst.Show_Custom_Interstitial();
    EXPECT_EQ(inst.slot_shown(), 2);
    EXPECT_FALSE(shown(inst).picture);
    EXPECT_EQ(shown(inst).texture, "builtin/2.png");
    EXPECT_EQ(inst.links[2], "market://details?id=built.2");
  }
  // Comes from the second case: a link without "=" yields no package, and that is logged.
  EXPECT_TRUE(engine.log().contains(LogLevel::Info, "names no package"));
}

TEST_F(HouseAdsTest, AfterFourDownloadsTheInterstitialPicksOneOfThemAtRandom) {
  Custom_Interstitial& inst = interstitial();
  for (int slot = 1; slot <= 4; ++slot) download_inst(slot, a_picture(), "market://details?id=g" + std::to_string(slot));
  // With slots 1 to 4 filled, the counter stands one past the last. Instead of naming a slot, it
  // now makes each show draw one.
  Get_Data_From_Server::inst_counter = 5;
  std::set<int> seen;
  // If the draws are even, a given slot is missed 60 times with a chance of 0.75 to the power 60,
  // about 3 in 100 million, so this practically never fails by luck. Comparing the whole set also
  // rules out the built-in slot 0.
  for (int i = 0; i < 60; ++i) {
    inst.Show_Custom_Interstitial();
    seen.insert(inst.slot_shown());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(HouseAdsTest, ClosingRequestsTheBannerOfThePanelBelow) {
  Object& start = engine.create_object("Start");
  Object& pause = engine.create_object("Pause");
  Object& won = engine.create_object("Won");
  Object& lost = engine.create_object("Lost");
  for (Object* o : {&pause, &won, &lost}) o->set_active(false);
  Object& holder = engine.create_object("InMission");
  // Kept inactive until the four panels are set. Picture and timer stay unset here, so waking and
  // closing have to work without them.
  holder.set_active(false);
  Custom_Interstitial& inst = holder.add_component<Custom_Interstitial>();
  inst.LevelStartPanel = Ref<Object>(start);
  inst.PausePanel = Ref<Object>(pause);
  inst.VictoryPanel = Ref<Object>(won);
  inst.FailPanel = Ref<Object>(lost);
  holder.set_active(true);
  engine.step_frame();
  ASSERT_TRUE(inst.in_game());

  struct Case {
    Object* active;
    BANNERTYPE banner;
  };
  // Victory and failure share the level-end banner. The null entry matches no panel, so all four
  // are off and the simple banner is the fallback.
  const Case cases[] = {{&start, BANNERTYPE::LevelLoadBanner},
                        {&pause, BANNERTYPE::PauseBanner},
                        {&won, BANNERTYPE::LevelEndBanner},
                        {&lost, BANNERTYPE::LevelEndBanner},
                        {nullptr, BANNERTYPE::SimpleBanner}};
  for (const Case& c : cases) {
    // Switches one panel on and the others off, so nothing left from the round before can decide
    // the banner.
    for (Object* o : {&start, &pause, &won, &lost}) o->set_active(o == c.active);
    inst.close_btn();
    EXPECT_EQ(manager.calls.back(), test::FakeAdManager::banner_call(c.banner)) << static_cast<int>(c.banner);
  }
  // Without its panels an interstitial is not in a mission and asks for the simple banner.
  Custom_Interstitial& menu = interstitial();
  EXPECT_FALSE(menu.in_game());
  // The start panel is on, but this second interstitial holds no reference to it. Had it looked at
  // the other one's panels, it would ask for LevelLoadBanner.
  start.set_active(true);
  menu.close_btn();
  EXPECT_EQ(manager.calls.back(), test::FakeAdManager::banner_call(BANNERTYPE::SimpleBanner));
}

TEST_F(HouseAdsTest, OfflineTheInterstitialClosesItself) {
  Custom_Interstitial& inst = interstitial();
  // The connection goes away only after the interstitial has started, so it is the show itself
  // that must notice.
  engine.app().internet_reachability = NetworkReachability::NotReachable;
  inst.Show_Custom_Interstitial();
  EXPECT_FALSE(inst.inst_bg->game_object().active_self());
  EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
  // A show that gave up is not counted as a display.
  EXPECT_TRUE(counts->tags.empty());
}

TEST_F(HouseAdsTest, TheCountdownRunsInRealTimeAndHidesItself) {
  Object& overlay = engine.create_object("Timer");
  overlay.set_active(false);
  // The test never assigns filling_image, yet reads it at the end. The timer has to pick up the
  // Image on its own object, so the Image must be there before the overlay wakes.
  overlay.add_component<Image>();
  timer_counter& timer = overlay.add_component<timer_counter>();
  Object& label = engine.create_object("Seconds", &overlay.transform());
  timer.counter_text = Ref<Text>(label.add_component<Text>());
  Time::set_time_scale(0);  // a paused game does not stop it
  overlay.set_active(true);
  std::vector<std::string> shown;
  // The limit of 360 frames ends the loop even if the overlay never hides itself; the checks below
  // then fail instead of the test hanging.
  for (int frame = 0; frame < 6 * 60 && overlay.active_self(); ++frame) {
    engine.step_frame();
    // Records the label only when it changes, so a second that lasts many frames appears once.
    if (shown.empty() || shown.back() != timer.counter_text->text) shown.push_back(timer.counter_text->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_FALSE(overlay.active_self());
  // The time is back at its full 5 seconds after the run, so the overlay can count down again when
  // next switched on.
  EXPECT_FLOAT_EQ(timer.total_time, 5.0f);
  EXPECT_FLOAT_EQ(timer.filling_image->fill_amount(), 0.0f);
}

TEST_F(HouseAdsTest, TheBannerFollowsTheManagersListsAndTakesOverOtherGames) {
  Object& holder = engine.create_object("HouseBanner");
  holder.set_active(false);
  custom_banner_timer& banner = holder.add_component<custom_banner_timer>();
  Object& strip = engine.create_object("Banner", &holder.transform());
  strip.set_active(false);
  banner.banner_obj = Ref<Object>(strip);
  banner.icon = Ref<RawImage>(strip.add_component<RawImage>());
  banner.game_name = Ref<Text>(engine.create_object("Name", &strip.transform()).add_component<Text>());
  // Six entries, because slot 0 is filled but not shown; the banner runs through slots 1 to 5.
  for (int i = 0; i <= 5; ++i) {
    banner.game_images.push_back({"icon/" + std::to_string(i) + ".png", nullptr});
    banner.game_names.push_back("Built " + std::to_string(i));
    banner.games_links.push_back("market://details?id=built." + std::to_string(i));
  }
  // Slot 1 promotes another game and replaces the built-in entry. Slot 2 promotes this game, so
  // its built-in entry must stay. Both are filled before the holder wakes, in time for the banner
  // to take them over.
  data->native_images[1] = a_picture();
  data->native_links[1] = "market://details?id=com.other.one";
  data->native_names[1] = "Other One";
  data->native_images[2] = a_picture();
  data->native_links[2] = "market://details?id=" + engine.app().identifier;
  data->native_names[2] = "Ourselves";
  holder.set_active(true);
  engine.step_frame();
  EXPECT_EQ(holder.tag(), "custom_banner_timer");
  EXPECT_EQ(banner.game_names[1], "Other One");
  EXPECT_EQ(banner.game_names[2], "Built 2");

  house_ad_lists().show_banner.invoke();
  EXPECT_TRUE(strip.active_self());
  // The slot changes every 3 s of game time; the icon and the name follow it.
  std::set<int> slots;
  for (int i = 0; i < 40; ++i) {
    // One slot period per round. Over 40 rounds slots 1 to 5 must all turn up and slot 0 must not,
    // while the name always belongs to the slot shown.
    engine.advance(3.0);
    slots.insert(banner.slot_shown());
    const auto s = static_cast<size_t>(banner.slot_shown());
    EXPECT_EQ(banner.game_name->text, banner.game_names[s]);
  }
  EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4, 5}));
  banner.open_link();
  EXPECT_EQ(engine.app().opened_urls().back(), banner.games_links[static_cast<size_t>(banner.slot_shown())]);

  house_ad_lists().hide_banner.invoke();
  EXPECT_FALSE(strip.active_self());
  // Hidden first and then taken offline, so the strip staying off shows that the request was
  // refused, not that an old state remained.
  engine.app().internet_reachability = NetworkReachability::NotReachable;
  house_ad_lists().show_banner.invoke();
  EXPECT_FALSE(strip.active_self());
}

TEST_F(HouseAdsTest, TheIconAdSwitchesItselfOffOfflineAndAsksForOneMoreGameOnline) {
  Object& offline = engine.create_object("OfflineIcon");
  // Inactive while the connection is set to unreachable, so the component first wakes offline.
  offline.set_active(false);
  offline.add_component<native_icon_ad>();
  engine.app().internet_reachability = NetworkReachability::NotReachable;
  // No frame is stepped before the check: the icon ad switches its object off as it wakes, inside
  // this very call.
  offline.set_active(true);
  EXPECT_FALSE(offline.active_self());

  engine.app().internet_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // Only slot 1 is filled, with the id and its two parts as the split at the second dash gives
  // them: "studio-one" and "icons".
  data->native_game_id[1] = "studio-one-icons";
  data->native_game_id_part1[1] = "studio-one";
  data->native_game_id_part2[1] = "icons";
  Object& online = engine.create_object("Icon");
  native_icon_ad& icon = online.add_component<native_icon_ad>();
  engine.step_frame();
  EXPECT_TRUE(online.active_self());
  // It asked the data for one more icon game (which the offline client then refused).
  EXPECT_TRUE(engine.log().contains(LogLevel::Info, "icon game studio-one-icons"));
  icon.open_sponsored_link();
  // The sponsored link leads to the privacy page, not to the store page of the game in the icon.
  EXPECT_EQ(engine.app().opened_urls().back(), links::privacy_link);
}

TEST_F(HouseAdsTest, StoreButtonsOpenThePageOfTheirPlatform) {
  struct Case {
    RuntimePlatform platform;
    std::string page;
  };
  // Linux uses the same page as Android, the iPhone form puts the id straight after "id", and an
  // empty page means that nothing may open.
  const Case cases[] = {
      {RuntimePlatform::Android, "https://store.ironhollow.example/store/apps/details?id=com.maker.game"},
      {RuntimePlatform::LinuxPlayer, "https://store.ironhollow.example/store/apps/details?id=com.maker.game"},
      {RuntimePlatform::IPhonePlayer, "itms-apps://apps.ironhollow.example/app/idcom.maker.game"},
      {RuntimePlatform::WindowsPlayer, ""},
  };
  // One button serves all cases, so it has to read the platform at each press and cannot settle it
  // when created.
  open_adv_games& button = engine.create_object("MoreGames").add_component<open_adv_games>();
  for (const Case& c : cases) {
    engine.app().platform = c.platform;
    // The list of opened addresses keeps growing. On Windows its last entry is still the iPhone
    // page, so only the count can show that nothing was opened.
    const size_t before = engine.app().opened_urls().size();
    button.open_link("com.maker.game");
    if (c.page.empty()) {
      EXPECT_EQ(engine.app().opened_urls().size(), before);
    } else {
      ASSERT_EQ(engine.app().opened_urls().size(), before + 1);
      EXPECT_EQ(engine.app().opened_urls().back(), c.page);
    }
  }
  // An id cannot add to the query.
  engine.app().platform = RuntimePlatform::Android;
  // "&" becomes %26 and "=" becomes %3D, so the store receives the whole text as the value of id.
  button.open_link("a&b=c");
  EXPECT_EQ(engine.app().opened_urls().back(), "https://store.ironhollow.example/store/apps/details?id=a%26b%3Dc");
}

TEST_F(HouseAdsTest, TheNewGameButtonOpensAPromotedGameOrTheMakersPage) {
  Top_new_games& button = engine.create_object("NewGames").add_component<Top_new_games>();
  engine.step_frame();
  button.open_top_new_game();  // nothing downloaded
  EXPECT_EQ(engine.app().opened_urls().back(), links::more_games_link1);
  // Slots from 1 on all get the same link, so the result does not depend on which one the button
  // picks. Slot 0 is left alone.
  for (size_t i = 1; i < data->top_new_games_links.size(); ++i) data->top_new_games_links[i] = "market://details?id=com.other.game";
  button.open_top_new_game();
  EXPECT_EQ(engine.app().opened_urls().back(), "market://details?id=com.other.game");
  // Now each of these slots promotes this game itself. With no other game to offer, the button
  // falls back to the same page as with no downloads.
  for (size_t i = 1; i < data->top_new_games_links.size(); ++i) {
    data->top_new_games_links[i] = "market://details?id=" + engine.app().identifier;
  }
  button.open_top_new_game();
  EXPECT_EQ(engine.app().opened_urls().back(), links::more_games_link1);
}

}  // namespace
}  // namespace ih
