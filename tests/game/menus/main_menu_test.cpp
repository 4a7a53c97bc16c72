/*
 * Drives the main menu through the same named messages its buttons send, and checks the panels,
 * stored preferences, static game state, ad calls and the scene handed to the loader. The menu
 * tests build a MenuFixture, set preferences or flags, call start() for the one frame in which the
 * menu starts, then press buttons and read what the recorders collected. Recorder components sit
 * on the camera, the loading panel, the store and the switch buttons, so effects that leave the
 * menu as messages can be compared as plain lists and counts. The last tests load the link
 * addresses from the shipped settings file and from broken ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/ads/ad_placements.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/links.h"
#include "game/menus/main_menu_1.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"
#include "game/store/store_selection.h"
#include "game/data_folder_fixture.h"
#include "tests/game/ads/fake_ad_manager.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

/// The main camera's stand-in sound player: records each interface cue and whether sound
/// was muted when it came (so the order around a switch shows).
class CueRecorder : public Component {
  IH_COMPONENT(CueRecorder)

 public:
  struct Cue {
    std::string name;
    bool sound_muted;
  };
  // Kept in order of arrival, so a test can tell a click before a switch from one after it.
  std::vector<Cue> cues;

  int count(const std::string& name) const {
    int n = 0;
    for (const Cue& c : cues) n += c.name == name ? 1 : 0;
    return n;
  }

 private:
  static void bind(MessageTable& t) {
    for (const char* name : {"Click", "play_back_sound", "LockButton"}) {
      // Each handler owns a copy of its cue name, so one body serves all three names. The mute
      // flag is read at delivery, which is what lets two clicks of the same press carry different
      // values.
      t.on_raw(name, [cue = std::string(name)](Component& c, const MessageArg&) {
        static_cast<CueRecorder&>(c).cues.push_back({cue, GameManager1::isSoundMute});
      });
    }
  }
};

// Expectations build a banner call through the fake's own formatter, so they stay in step with the
// text it records.
std::string banner(BANNERTYPE type) { return FakeAdManager::banner_call(type); }

/// Records the scene names handed to the loading panel.
class LoadingRecorder : public Component {
  IH_COMPONENT(LoadingRecorder)

 public:
  std::vector<std::string> scenes;

 private:
  static void bind(MessageTable& t) {
    t.on_raw("start_loading", [](Component& c, const MessageArg& arg) {
      // get_if yields null when the message carries something other than a string. The launch is
      // then still recorded, as "<not a string>", and the comparison of scenes fails with a
      // readable value.
      const auto* name = std::get_if<std::string>(&arg);
      static_cast<LoadingRecorder&>(c).scenes.push_back(name ? *name : "<not a string>");
    });
  }
};

/// Records the panels handed to the store and the look messages a switch button receives.
class PanelRecorder : public Component {
  // One component plays two parts: on the store object it collects panel names, on a switch button
  // it counts look messages. The two counters stay apart because the music switch sends
  // sprite_swap and the sound switch sprite_swap2.
  IH_COMPONENT(PanelRecorder)

 public:
  std::vector<std::string> prev_panels;
  int sprite_swaps = 0;
  int sprite_swap2s = 0;

 private:
  static void bind(MessageTable& t) {
    t.on_raw("set_prev_panel", [](Component& c, const MessageArg& arg) {
      const auto* ref = std::get_if<Ref<Object>>(&arg);
      static_cast<PanelRecorder&>(c).prev_panels.push_back(ref && ref->get() ? ref->get()->name() : "<none>");
    });
    t.on_raw("sprite_swap", [](Component& c, const MessageArg&) { ++static_cast<PanelRecorder&>(c).sprite_swaps; });
    t.on_raw("sprite_swap2", [](Component& c, const MessageArg&) { ++static_cast<PanelRecorder&>(c).sprite_swap2s; });
  }
};

/// A menu with every panel as a plain object, a main camera that records cues, a fake ad
/// manager and a loading panel that records launches. Preferences are set before start().
struct MenuFixture {
  // Only creates and wires the objects; the menu's own start-up waits for start(), which gives a
  // test room to change preferences, tags and flags first. Passing false leaves the camera in
  // place but with nothing on it that hears a click.
  explicit MenuFixture(bool with_sound_player = true) {
    Object& cam = engine.create_object("MainCamera");
    cam.set_tag(k_main_camera_tag);
    cam.add_component<Camera>();
    if (with_sound_player) cues = &cam.add_component<CueRecorder>();
    ads = &add_fake_ads(engine);

    // Must exist before the first panel() call, because panel() parents each new object to this
    // one.
    menu_object = &engine.create_object("MainMenu");
    menu = &menu_object->add_component<main_menu_1>();
    menu->main_menu_panel = panel("MainPanel");
    menu->setting_menu_panel = panel("SettingsPanel");
    menu->level_selection_panel = panel("LevelSelectionPanel");
    menu->languages_panel = panel("LanguagesPanel", true);  // start must switch it off
    menu->rate_us_panel = panel("RateUsPanel");
    menu->want_to_rate = panel("WantToRate");
    menu->reward_panel = panel("RewardPanel");
    menu->MapSelection = panel("MapSelection");
    menu->Weapon_Selection = panel("WeaponSelection");
    menu->LevelReward = panel("LevelReward", true);
    // Beside the menu's object, not under it: a map launch switches the menu's object off.
    Object& loading = engine.create_object("LoadingPanel");
    // Hidden at first, so finding it shown after a press proves that the launch switched it on.
    loading.set_active(false);
    loading_recorder = &loading.add_component<LoadingRecorder>();
    menu->loading_panel = Ref<Object>(loading);
    Object& store = *panel("StorePanel");
    store.set_tag("store");
    store_recorder = &store.add_component<PanelRecorder>();
    store.add_component<store_selection>();
    menu->store_panel = Ref<Object>(store);
    // Languages count from 1, so slot 0 holds an empty Ref and language n sits at index n. The
    // entries after it all start switched on; a result of {1} therefore also proves that the menu
    // switched the others off.
    menu->language_btns.assign(1, Ref<Object>());
    for (int i = 1; i <= main_menu_1::k_language_count; ++i) {
      menu->language_btns.push_back(panel("Lang" + std::to_string(i), true));
    }
  }

  Ref<Object> panel(const std::string& name, bool active = false) {
    Object& o = engine.create_object(name, &menu_object->transform());
    o.set_active(active);
    return Ref<Object>(o);
  }

  // One frame is enough to run the menu's start-up. Anything the start should read has to be
  // stored before this call.
  void start() { engine.step_frame(); }
  /// Sends an operation to the menu the way a bound button does.
  void press(const char* operation, MessageArg arg = {}) { menu_object->send_message(operation, arg); }

  // Tests the Ref before using it, so an empty slot such as language index 0 counts as hidden. It
  // reads the object's own switch, not whether its parents are on.
  static bool shown(const Ref<Object>& o) { return o && o->active_self(); }
  /// Language indices whose entry is on.
  std::vector<int> languages_shown() const {
    std::vector<int> on;
    for (size_t i = 0; i < menu->language_btns.size(); ++i) {
      if (shown(menu->language_btns[i])) on.push_back(static_cast<int>(i));
    }
    return on;
  }
  int clicks() const { return cues ? cues->count("Click") : 0; }
  // Searches the whole record, so neither position nor repeats matter. Tests that care about order
  // compare the full list or look at calls.back().
  bool asked_for(const std::string& call) const {
    for (const std::string& c : ads->calls) {
      if (c == call) return true;
    }
    return false;
  }

  // Declaration order matters: the engine is built before game_set_up, which takes a reference to
  // it, and is destroyed after it. The pointers below get their null values before the constructor
  // body fills them in, so the order of the members must not be changed lightly.
  Engine engine{EngineOptions::quiet()};
  GameSetUp game_set_up{engine};
  CueRecorder* cues = nullptr;
  FakeAdManager* ads = nullptr;
  Object* menu_object = nullptr;
  main_menu_1* menu = nullptr;
  LoadingRecorder* loading_recorder = nullptr;
  PanelRecorder* store_recorder = nullptr;
};

TEST(MainMenuStart, FirstStartWritesItsDefaultsAndShowsTheHomePanel) {
  MenuFixture f;
  f.start();
  for (const auto* key : {&keys::lang_int, &keys::language_selected, &keys::levels_unlocked}) {
    // has() comes first because the point is that the key was really written; get() alone could be
    // satisfied by a default.
    EXPECT_TRUE(Prefs::has(*key)) << key->name;
    EXPECT_EQ(Prefs::get(*key), 1) << key->name;
  }
  EXPECT_EQ(f.menu->levels_unlocked, 1);
  EXPECT_EQ(GameManager1::lang_int, 1);
  EXPECT_EQ(f.languages_shown(), std::vector<int>{1});
  EXPECT_TRUE(MenuFixture::shown(f.menu->main_menu_panel));
  EXPECT_FALSE(MenuFixture::shown(f.menu->languages_panel));
  EXPECT_FALSE(MenuFixture::shown(f.menu->level_selection_panel));
  EXPECT_FALSE(f.menu->isMusicMute);
  EXPECT_FALSE(f.menu->isSoundMute);
  // The full list is compared: the home path makes one ad call, which hides the banner, and no
  // other.
  EXPECT_EQ(f.ads->calls, std::vector<std::string>{"hide"});
  EXPECT_EQ(f.menu->ads_obj(), &f.ads->game_object());
  const AppServices& app = f.engine.app();
  EXPECT_EQ(app.sleep_timeout, k_sleep_never);
  EXPECT_EQ(app.orientation, ScreenOrientation::AutoRotation);
  EXPECT_EQ(app.target_frame_rate, 60);
}

TEST(MainMenuStart, StoredChoicesAreKeptAndShown) {
  MenuFixture f;
  Prefs::set(keys::lang_int, 12);
  // Differs from lang_int on purpose. The menu shows 12 and leaves this 3 alone, so the two keys
  // are independent of each other.
  Prefs::set(keys::language_selected, 3);
  Prefs::set(keys::levels_unlocked, 7);
  Prefs::set(keys::Music, "yes");
  Prefs::set(keys::Sound, "");  // empty text means on
  f.start();
  EXPECT_EQ(f.languages_shown(), std::vector<int>{12});
  EXPECT_EQ(GameManager1::lang_int, 12);
  EXPECT_EQ(Prefs::get(keys::language_selected), 3);
  EXPECT_EQ(f.menu->levels_unlocked, 7);
  EXPECT_TRUE(f.menu->isMusicMute);
  EXPECT_FALSE(f.menu->isSoundMute);
}

TEST(MainMenuStart, NextFromAMissionOpensTheLevelSelectionWithItsBanner) {
  MenuFixture f;
  // A static flag that outlives a scene, so it is set before the frame in which the menu starts
  // and reads it.
  GameManager1::make_weapon_selection = true;
  f.start();
  EXPECT_FALSE(GameManager1::make_weapon_selection) << "the flag is used once";
  EXPECT_TRUE(MenuFixture::shown(f.menu->level_selection_panel));
  EXPECT_FALSE(MenuFixture::shown(f.menu->main_menu_panel));
  // Comparing the whole list also shows that this path never asks for the "hide" of the home path.
  EXPECT_EQ(f.ads->calls, std::vector<std::string>{banner(BANNERTYPE::LevelSelectionBanner)});
  EXPECT_FALSE(Prefs::has(keys::language_selected)) << "only the home path writes it";
}

TEST(MainMenuStart, WithoutAnAdsObjectEveryAdCallIsSkipped) {
  MenuFixture f;
  // The menu finds its ads object by tag, so changing the tag before the start leaves ads_obj()
  // null. The fake still exists and would record a call that reached it some other way.
  f.ads->game_object().set_tag("Untagged");
  f.start();
  EXPECT_EQ(f.menu->ads_obj(), nullptr);
  f.press("play_btn_presssed");
  f.press("setting_btn_pressed");
  f.press("exit");
  EXPECT_TRUE(f.ads->calls.empty());
  EXPECT_TRUE(MenuFixture::shown(f.menu->setting_menu_panel)) << "the handlers run on without ads";
}

TEST(MainMenuLaunch, CampaignAlwaysLaunchesTheNewestLevel) {
  MenuFixture f;
  // Nine unlocked levels against the chosen 3 make it visible which of the two numbers the
  // campaign launch uses.
  Prefs::set(keys::levels_unlocked, 9);
  f.start();
  f.press("play_btn_presssed");
  EXPECT_FALSE(MenuFixture::shown(f.menu->LevelReward));
  EXPECT_TRUE(MenuFixture::shown(f.menu->level_selection_panel));
  // An older level chosen first does not stick: the campaign mode goes to the newest one.
  f.press("level_btn_pressed", 3);
  EXPECT_EQ(GameManager::level_no, 3);
  f.press("ModeSelected", 0);
  EXPECT_EQ(GameManager::ModeNum, 0);
  EXPECT_EQ(GameManager::level_no, 9);
  EXPECT_EQ(f.menu->level_no, 9);
  EXPECT_FALSE(MenuFixture::shown(f.menu->level_selection_panel));
  EXPECT_TRUE(MenuFixture::shown(f.menu->loading_panel));
  // The loader receives the scene as the text "1" and not as a level number; the level travels in
  // GameManager::level_no.
  EXPECT_EQ(f.loading_recorder->scenes, std::vector<std::string>{"1"});
}

TEST(MainMenuLaunch, EachPathWritesModeMapAndLevelAndHandsSceneOneToTheLoader) {
  // One row per way to launch. level_before is the level left from the last game, which matters
  // because team deathmatch keeps it: 4 stays 4, while 0 is raised to 1. The map choice replaces
  // it with the newest unlocked level, here 9.
  struct Case {
    const char* name;
    std::function<void(MenuFixture&)> act;
    int level_before;
    int mode, level, map;
    // The map choice is the one row that switches the menu's whole object off; the other rows
    // leave it on with the loading panel showing.
    bool menu_left_on;
  };
  // Builds an action for a given level. The message carries the button object itself, and the
  // level comes from the handler component on it, so MyLevel has to be set before the press. With
  // MyLevel 5 the campaign plays 5, with 0 it plays 1.
  auto level_button = [](int level) {
    return [level](MenuFixture& f) {
      Object& button = f.engine.create_object("Level" + std::to_string(level));
      button.add_component<LevelUnlockedHandler>().MyLevel = level;
      f.press("LevelButtonPressed", Ref<Object>(button));
    };
  };
  // Each starts after a team deathmatch was played.
  const Case cases[] = {
      {"team deathmatch keeps the level", [](MenuFixture& f) { f.press("ModeSelected", 1); }, 4, 1, 4, 0, true},
      {"team deathmatch never below mission 1", [](MenuFixture& f) { f.press("ModeSelected", 1); }, 0, 1, 1, 0,
       true},
      {"map choice plays the newest level in the mode it had", [](MenuFixture& f) { f.press("MapSelected", 2); },
       4, 1, 9, 2, false},
      {"level button plays its level in the campaign", level_button(5), 4, 0, 5, 0, true},
      {"a level button below 1 plays mission 1", level_button(0), 4, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuFixture f;
    Prefs::set(keys::levels_unlocked, 9);
    f.start();
    // These statics are set after start(), so nothing the start-up does to them can disturb the
    // row. Mode 1 is the starting point because the level button has to turn it into 0, while the
    // map choice has to keep it.
    GameManager::ModeNum = 1;
    GameManager::level_no = c.level_before;
    c.act(f);
    EXPECT_EQ(GameManager::ModeNum, c.mode);
    EXPECT_EQ(GameManager::level_no, c.level);
    EXPECT_EQ(GameManager::MapSelected, c.map);
    EXPECT_EQ(f.menu_object->active_self(), c.menu_left_on);
    EXPECT_TRUE(MenuFixture::shown(f.menu->loading_panel));
    EXPECT_EQ(f.loading_recorder->scenes, std::vector<std::string>{"1"});
    // Each row presses once and must click once, whatever path it takes to the loader.
    EXPECT_EQ(f.clicks(), 1);
  }
}

TEST(MainMenuLaunch, ALevelNumberChosenForTheWeaponPanelIsACampaignLevel) {
  MenuFixture f;
  f.start();
  GameManager::ModeNum = 1;  // a team deathmatch was played last
  f.press("level_btn_pressed", 6);
  EXPECT_EQ(GameManager::ModeNum, 0);
  EXPECT_EQ(GameManager::level_no, 6);
  EXPECT_FALSE(MenuFixture::shown(f.menu->level_selection_panel));
}

TEST(MainMenuLaunch, ALockedLevelOnlySoundsTheLock) {
  MenuFixture f;
  f.start();
  f.press("LockButtonPressed");
  // Fatal on failure, because the next line indexes the first cue. The size of 1 also proves that
  // no ordinary click was added to the lock sound.
  ASSERT_EQ(f.cues->cues.size(), 1u);
  EXPECT_EQ(f.cues->cues[0].name, "LockButton");
  EXPECT_TRUE(f.loading_recorder->scenes.empty());
}

TEST(MainMenuLanguage, SteppingWrapsBetweenOneAndThirtyFour) {
  struct Case {
    int from;
    const char* operation;
    int to;
  };
  // Covers both ends and one middle value in each direction. From 34 a step forward would give 35,
  // which is out of range, so it lands on 1; from 1 a step back lands on 34.
  for (const Case c : {Case{34, "next_language_btn_click", 1}, Case{1, "prev_language__btn_click", 34},
                       Case{17, "next_language_btn_click", 18}, Case{17, "prev_language__btn_click", 16}}) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.operation);
    MenuFixture f;
    Prefs::set(keys::lang_int, c.from);
    f.start();
    f.press(c.operation);
    EXPECT_EQ(Prefs::get(keys::lang_int), c.to);
    EXPECT_EQ(GameManager1::lang_int, c.to);
    // The list must hold exactly one index, so the entry of the language just left has to be off
    // as well.
    EXPECT_EQ(f.languages_shown(), std::vector<int>{c.to});
    EXPECT_EQ(f.clicks(), 1);
  }
}

TEST(MainMenuLanguage, SteppingNeedsNoSoundPlayerButOtherButtonsDo) {
  // The camera is still there, so the click has a target but no handler. A language step accepts
  // that silently, while language_change sends a click that logs an error when nothing receives
  // it.
  MenuFixture f(/*with_sound_player=*/false);
  f.start();
  f.press("next_language_btn_click");
  EXPECT_FALSE(f.engine.log().contains(LogLevel::Error, "Click")) << "the step's click is optional";
  f.press("language_change");
  EXPECT_TRUE(f.engine.log().contains(LogLevel::Error, "SendMessage Click has no receiver"));
}

TEST(MainMenuLanguage, ChoosingFromTheListSetsTheIndexAndTheTexts) {
  MenuFixture f;
  f.start();
  f.press("language_change");
  EXPECT_TRUE(MenuFixture::shown(f.menu->languages_panel));
  EXPECT_FALSE(MenuFixture::shown(f.menu->main_menu_panel));
  EXPECT_TRUE(f.asked_for(banner(BANNERTYPE::SimpleBanner)));
  // One message does the whole change: it swaps the shown entry, stores 5, updates the static
  // copy, closes the list, returns to the home panel and hides the banner that the list had asked
  // for.
  f.press("language_has_been_changed", 5);
  EXPECT_EQ(f.languages_shown(), std::vector<int>{5});
  EXPECT_EQ(Prefs::get(keys::lang_int), 5);
  EXPECT_EQ(GameManager1::lang_int, 5);
  EXPECT_EQ(f.ads->calls.back(), "hide");
  EXPECT_FALSE(MenuFixture::shown(f.menu->languages_panel));
  EXPECT_TRUE(MenuFixture::shown(f.menu->main_menu_panel));
  // Writes the other key. language_selected still held the 1 from the first start, because
  // choosing in the list touches only lang_int.
  f.press("language_selection_panel", 5);
  EXPECT_EQ(Prefs::get(keys::language_selected), 5);
  EXPECT_EQ(Prefs::get(keys::lang_int), 5);
}

TEST(MainMenuExit, TheQuestionIsAskedOnceAndTheAnswerDecides) {
  // A stored -1 means not answered yet, 1 agreed and 0 declined. The answer is kept across
  // presses, so after "yes" a later exit goes to the rate prompt without asking again, and after
  // "no" it quits at once.
  struct Case {
    const char* name;
    int stored;                       // "yes_no_rate_us" before the menu starts
    std::vector<std::string> steps;   // "exit", "yes", "no"
    bool quits;
    bool question_shown;
    bool rate_prompt_shown;
    int stored_after;
  };
  // In the second row the first press shows the question and the second quits with the question
  // still up and -1 still stored, since closing without an answer does not count as one.
  const Case cases[] = {
      {"not asked: first press asks", -1, {"exit"}, false, true, false, -1},
      {"not asked: second press quits", -1, {"exit", "exit"}, true, true, false, -1},
      {"said yes: rate prompt", -1, {"exit", "yes"}, false, false, true, 1},
      {"said yes: later exits prompt again", -1, {"exit", "yes", "exit"}, false, false, true, 1},
      {"said no: quits", -1, {"exit", "no"}, true, false, false, 0},
      {"declined before: quits at once", 0, {"exit"}, true, false, false, 0},
      {"agreed before: rate prompt", 1, {"exit"}, false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuFixture f;
    Prefs::set(keys::yes_no_rate_us, c.stored);
    f.start();
    for (const std::string& step : c.steps) {
      // Maps the readable step names to messages; both answers go through yes_or_no, with 1 for
      // yes and 0 for no.
      if (step == "exit") f.press("exit");
      if (step == "yes") f.press("yes_or_no", 1);
      if (step == "no") f.press("yes_or_no", 0);
    }
    // Quitting is only recorded as a request, so the test keeps running and can read the state the
    // menu left behind.
    EXPECT_EQ(f.engine.app().quit_requested(), c.quits);
    EXPECT_EQ(MenuFixture::shown(f.menu->want_to_rate), c.question_shown);
    EXPECT_EQ(MenuFixture::shown(f.menu->rate_us_panel), c.rate_prompt_shown);
    EXPECT_EQ(Prefs::get(keys::yes_no_rate_us), c.stored_after);
    EXPECT_FALSE(MenuFixture::shown(f.menu->main_menu_panel));
    EXPECT_TRUE(f.asked_for("interstitial " + std::to_string(static_cast<int>(INTERSTITIALTYPE::SimpleInterstitial)) +
                            " dated"));
    // Every press makes one click, so the row of exit, yes, exit must count 3.
    EXPECT_EQ(f.clicks(), static_cast<int>(c.steps.size()));
  }
}

TEST(MainMenuExit, AnyOtherAnswerChangesNothing) {
  MenuFixture f;
  Prefs::set(keys::yes_no_rate_us, -1);
  f.start();
  f.press("exit");
  // Neither 1 nor 0, so it must not be taken as a yes or as a no: the question stays open and the
  // stored value stays -1.
  f.press("yes_or_no", 2);
  EXPECT_TRUE(MenuFixture::shown(f.menu->want_to_rate));
  EXPECT_EQ(Prefs::get(keys::yes_no_rate_us), -1);
  EXPECT_FALSE(f.engine.app().quit_requested());
}

TEST(MainMenuSettings, SoundSwitchClicksTwiceWhenTurnedOnAndOnceWhenTurnedOff) {
  MenuFixture f;
  f.start();
  Object& button = f.engine.create_object("SoundButton");
  // The press passes the button, and the menu sends the look message back to that object. This
  // recorder is what counts it.
  PanelRecorder& looks = button.add_component<PanelRecorder>();

  // Nothing is stored on a first start, which means sound is on, so this press mutes it. The
  // stored word answers "muted?", hence "yes" for off.
  f.press("sound_clicked", Ref<Object>(button));  // off
  ASSERT_EQ(f.cues->cues.size(), 1u);
  EXPECT_TRUE(f.cues->cues[0].sound_muted) << "the one click comes after the change";
  EXPECT_EQ(Prefs::get(keys::Sound), "yes");
  EXPECT_TRUE(GameManager1::isSoundMute);
  EXPECT_EQ(looks.sprite_swap2s, 1);

  f.cues->cues.clear();
  f.press("sound_clicked", Ref<Object>(button));  // back on
  // Trace: the first click arrives while the flag is still true, then the flag turns false, then
  // the second click arrives. A click sent only before the change would be muted, and the player
  // would hear nothing.
  ASSERT_EQ(f.cues->cues.size(), 2u);
  EXPECT_TRUE(f.cues->cues[0].sound_muted) << "one click before the change";
  EXPECT_FALSE(f.cues->cues[1].sound_muted) << "and one after it";
  EXPECT_EQ(Prefs::get(keys::Sound), "no");
  EXPECT_FALSE(GameManager1::isSoundMute);
  EXPECT_EQ(looks.sprite_swap2s, 2);
  EXPECT_EQ(looks.sprite_swaps, 0);
}

TEST(MainMenuSettings, MusicSwitchClicksOnceAndFlipsTheStoredWord) {
  MenuFixture f;
  // Starts muted, so the first press must store "no" and the second "yes" again, which covers both
  // directions in one loop.
  Prefs::set(keys::Music, "yes");
  f.start();
  Object& button = f.engine.create_object("MusicButton");
  PanelRecorder& looks = button.add_component<PanelRecorder>();
  for (const char* expected : {"no", "yes"}) {
    f.cues->cues.clear();
    f.press("music_clicked", Ref<Object>(button));
    EXPECT_EQ(Prefs::get(keys::Music), expected);
    EXPECT_EQ(GameManager1::isMusicMute, std::string(expected) == "yes");
    // The cues are cleared before each press, so this is a count per press and not a running
    // total.
    EXPECT_EQ(f.clicks(), 1);
  }
  EXPECT_EQ(looks.sprite_swaps, 2);
  EXPECT_EQ(looks.sprite_swap2s, 0);
}

TEST(MainMenuSettings, OpeningAsksForTheDateCheckedInterstitialAndBackReturnsHome) {
  MenuFixture f;
  f.start();
  f.press("setting_btn_pressed");
  EXPECT_TRUE(MenuFixture::shown(f.menu->setting_menu_panel));
  EXPECT_FALSE(MenuFixture::shown(f.menu->main_menu_panel));
  EXPECT_TRUE(f.asked_for("interstitial " +
                          std::to_string(static_cast<int>(INTERSTITIALTYPE::SettingsInterstitial)) + " dated"));
  f.press("back_of_setting_pressed");
  EXPECT_FALSE(MenuFixture::shown(f.menu->setting_menu_panel));
  EXPECT_TRUE(MenuFixture::shown(f.menu->main_menu_panel));
  // Returning home makes "hide" the latest ad call. Only the last entry is checked, because
  // earlier ones belong to the start and the opening.
  EXPECT_EQ(f.ads->calls.back(), "hide");
  // Leaving the settings plays the back sound, which is a cue of its own and not counted by
  // clicks().
  EXPECT_EQ(f.cues->count("play_back_sound"), 1);
}

TEST(MainMenuStore, OpeningHandsEveryCoveredPanelToTheStoreInOrder) {
  MenuFixture f;
  f.start();
  f.menu->setting_menu_panel->set_active(true);  // two panels up: both are handed over
  f.press("store_open", 1);
  EXPECT_TRUE(MenuFixture::shown(f.menu->store_panel));
  // The number sent with store_open tells the store which of its panels to show; it is passed
  // through unchanged.
  EXPECT_EQ(f.menu->store_panel->get_component<store_selection>()->active_panel_no, 1);
  // One message goes out for each panel that was up, the home panel first. Panels that were
  // already off, such as the level selection, are not handed over, so the store would not bring
  // them back.
  EXPECT_EQ(f.store_recorder->prev_panels, (std::vector<std::string>{"MainPanel", "SettingsPanel"}));
  EXPECT_FALSE(MenuFixture::shown(f.menu->main_menu_panel));
  EXPECT_FALSE(MenuFixture::shown(f.menu->setting_menu_panel));
  EXPECT_TRUE(f.asked_for(banner(BANNERTYPE::SimpleBanner)));
}

TEST(MainMenuLinks, ButtonsOpenTheSettingsAddressesThroughTheCheckedOpener) {
  MenuFixture f;
  // load() returns an error text, so an empty string means success. Without loaded addresses the
  // presses below would open nothing, so a failure ends the test here.
  ASSERT_EQ(links::load(IRONHOLLOW_SOURCE_DIR "/data"), "");
  f.start();
  f.press("rate_us_btn_pressed");
  f.press("privacy_btn");
  f.press("more_game_pressed");
  f.press("open_more_games1");
  EXPECT_EQ(f.engine.app().opened_urls(), (std::vector<std::string>{links::rate_us_link, links::privacy_link,
                                                                     links::more_games_link,
                                                                     links::more_games_link1}));
  // Pressing the rate button also leaves a stored mark, besides opening its address.
  EXPECT_EQ(Prefs::get(keys::rate_us_pressed), 1);
  EXPECT_EQ(f.clicks(), 4);
}

TEST(MainMenuLinks, UnloadedAddressesAreRefusedAndLogged) {
  MenuFixture f;
  f.start();
  links::reset_run_state();  // as in a run whose settings were never loaded
  EXPECT_TRUE(links::privacy_link.empty());
  // The address is now empty. The press runs normally, but the opener turns the empty text down,
  // logs a warning and opens nothing.
  f.press("privacy_btn");
  EXPECT_TRUE(f.engine.app().opened_urls().empty());
  EXPECT_TRUE(f.engine.log().contains(LogLevel::Warning, "refused to open"));
}

TEST(MainMenuOther, RewardCloseVibrateAndQuitFromThePrompt) {
  MenuFixture f;
  f.start();
  // The panels are set by hand to the state in which a reward covers the home panel, so both
  // changes made by the close button can be seen.
  f.menu->reward_panel->set_active(true);
  f.menu->main_menu_panel->set_active(false);
  f.press("close_reward_panel");
  EXPECT_FALSE(MenuFixture::shown(f.menu->reward_panel));
  EXPECT_TRUE(MenuFixture::shown(f.menu->main_menu_panel));
  f.press("Vibrate");
  EXPECT_EQ(f.engine.app().vibrations(), 1);
  // Checked just before the last press, so the quit request afterwards can only come from that
  // press.
  EXPECT_FALSE(f.engine.app().quit_requested());
  f.press("share_close_main_menu_pressed");
  EXPECT_TRUE(f.engine.app().quit_requested());
}

// ---- The settings file ---------------------------------------------------------------------

class LinksFile : public DataFolderTest {
 protected:
  // Fixes the file name so that tests pass only the text. The base class name is needed in the
  // call, because this one-argument write hides the inherited one.
  void write(const std::string& text) const { DataFolderTest::write(links::k_file_name, text); }
};

TEST_F(LinksFile, TheShippedSettingsHoldFourOpenableAddresses) {
  ASSERT_EQ(links::load(IRONHOLLOW_SOURCE_DIR "/data"), "");
  // Pointers are listed so that one loop can cover all the addresses; each has to pass the same
  // check that decides whether a link may be opened.
  for (const std::string* url : {&links::rate_us_link, &links::more_games_link, &links::more_games_link1,
                                 &links::privacy_link}) {
    EXPECT_TRUE(is_openable_url(*url)) << *url;
  }
}

TEST_F(LinksFile, ABadFileNamesTheFieldAndLeavesTheAddressesAlone) {
  // Three valid fields to splice into other texts. A row built from them is wrong in exactly one
  // way: without more it lacks privacy_link, and with a privacy_link it fails only for the extra
  // typo_link.
  const std::string three = R"("rate_us_link": "market://details?id=a.b", "more_games_link": "https://x.example/m",
                               "more_games_link1": "https://x.example/n")";
  struct Case {
    std::string text;
    const char* expected;  // the part of the error that names what is wrong
  };
  // The script address row uses the delimiter R"j( because its text contains a closing parenthesis
  // followed by a quote, which would end a plain raw string early.
  const Case cases[] = {
      {"{ not json", "settings.json"},
      {R"({"other": 1})", "links"},
      {R"({"links": {)" + three + "}}", "privacy_link"},
      {R"j({"links": {"rate_us_link": "javascript:alert(1)"}})j", "rate_us_link"},
      {R"({"links": {)" + three + R"(, "privacy_link": "https://x.example/p", "typo_link": "https://x.example"}})",
       "typo_link"},
  };
  // A known value to lose. It survives each row only if load() assigns nothing until the whole
  // file has been accepted.
  links::privacy_link = "https://kept.example/p";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    const std::string error = links::load(dir());
    // rfind with position 0 can match only at the very start, so this checks the prefix and not a
    // mention further on.
    EXPECT_EQ(error.rfind("data/settings.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(links::privacy_link, "https://kept.example/p") << "a bad file changes no address";
    EXPECT_TRUE(engine().log().contains(LogLevel::Error, "data/settings.json"));
  }
}

}  // namespace
}  // namespace ih::test
