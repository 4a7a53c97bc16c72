/*
 * Checks how game state is reset, listed and looked up. The fields of GameManager and GameManager1
 * are static and outlive an engine, so a test that reads them first sets up the game or adds the
 * component that fills them. The listing tests read the same state back as name and text pairs, in
 * a fixed order. The Singleton tests follow game_data::Instance through its outcomes: a new
 * object, an adopted one, a replacement for duplicates, or the stored one. Each test works on
 * engines of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/run_state.h"
#include "engine/engine.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/game_data.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

EngineOptions quiet() {
  return EngineOptions::quiet();
}

// Walks the listing and returns the value of the first entry with that name. An absent field gives
// a marker text instead of an empty one, so a failed comparison shows that the field was not
// listed at all.
std::string listed(Engine& engine, const std::string& field) {
  for (const auto& [name, value] : engine.run_state().list(engine)) {
    if (name == field) return value;
  }
  return "<missing>";
}

TEST(RunState, EverySetUpEngineStartsFromTheStartValues) {
  {
    // The inner block destroys this engine before the second is made. Only the static fields can
    // carry the changed values over, and set_up_game has to overwrite them.
    Engine first(quiet());
    ASSERT_TRUE(test::set_up_game(first));
    GameManager::ModeNum = 1;
    GameManager::EnemiesTdm = 3;
    GameManager::SensitivityNew = 0.5f;
    GameManager1::isSoundMute = true;
    GameManager1::make_weapon_selection = true;
  }
  Engine second(quiet());
  ASSERT_TRUE(test::set_up_game(second));
  // ModeNum must go from 1 back to 0 and EnemiesTdm from 3 to 40. level_no and PlayerSpeed were
  // not touched above, so they check the plain start values.
  EXPECT_EQ(GameManager::ModeNum, 0);
  EXPECT_EQ(GameManager::level_no, 1);
  EXPECT_EQ(GameManager::EnemiesTdm, 40);
  EXPECT_EQ(GameManager::SensitivityNew, 2.0f);
  EXPECT_EQ(GameManager::PlayerSpeed, 19.0f);
  EXPECT_FALSE(GameManager1::isSoundMute);
  EXPECT_FALSE(GameManager1::make_weapon_selection);
  // Values are listed as text: 2.0f appears as "2" without a decimal part, and a bool as a word.
  EXPECT_EQ(listed(second, "GameManager.EnemiesTdm"), "40");
  EXPECT_EQ(listed(second, "GameManager.SensitivityNew"), "2");
  EXPECT_EQ(listed(second, "GameManager1.isMusicMute"), "false");
  EXPECT_EQ(listed(second, "game_data.zoom"), "1");
  // The listing includes game_data.ist_weapon_no, whose getter stores 1 under this key when it is
  // first read. Listing must not set off that write.
  EXPECT_FALSE(second.prefs().has_key("weapon_sel_1")) << "listing the state writes nothing";
}

TEST(RunState, TheListingStartsWithTheSavedStateFieldsInTheirOrder) {
  Engine engine(quiet());
  ASSERT_TRUE(test::set_up_game(engine));
  // Compared position by position below, so moving, renaming or inserting a field within this
  // leading run fails the test. Fields that come after it are free to change.
  const std::vector<std::string> expected = {
      "GameManager.ModeNum", "GameManager.level_no", "GameManager.MapSelected", "GameManager.EnemiesTdm",
      "GameManager.soldier_killed", "GameManager.player_killed", "GameManager.head_shot_count",
      "GameManager.humvee_destroyed", "GameManager.heli_destroyed", "GameManager.SoldiersKilledByPlayerTDM",
      "GameManager.waves_completed", "GameManager.game_end_bool", "GameManager.weapon_upgrade_no",
      "GameManager.SensitivityNew", "GameManager.PlayerSpeed",
      "GameManager1.isMusicMute", "GameManager1.isSoundMute", "GameManager1.music_volume",
      "GameManager1.sound_volume", "GameManager1.lang_int", "GameManager1.make_weapon_selection",
      "GameManager1.PLayerSen",
      "game_data.ist_clip_size", "game_data.ist_damage", "game_data.zoom", "game_data.ist_weapon_no",
  };
  const StateListing listing = engine.run_state().list(engine);
  // Strictly greater: the listing must hold further entries behind these. The assert also keeps
  // the indexing in the loop below within range.
  ASSERT_GT(listing.size(), expected.size());
  std::vector<std::string> first;
  for (size_t i = 0; i < expected.size(); ++i) first.push_back(listing[i].first);
  EXPECT_EQ(first, expected);
}

// set_up_game is not called here, so no fields have been registered with this engine's run state.
TEST(RunState, AnEngineWithoutTheGameListsNothing) {
  Engine engine(quiet());
  EXPECT_TRUE(engine.run_state().list(engine).empty());
}

// The match is on the whole string and on case: "Yes", "YES" and "yes " with a trailing space all
// leave the sound on, as does an absent key.
TEST(RunState, AudioSwitchesMuteOnlyOnTheExactWordYes) {
  struct Case {
    const char* music;  // null: key absent
    const char* sound;
    bool music_muted;
    bool sound_muted;
  };
  const Case cases[] = {
      {nullptr, nullptr, false, false}, {"no", "no", false, false}, {"yes", "no", true, false},
      {"no", "yes", false, true},       {"Yes", "YES", false, false}, {"yes ", "", false, false},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps a key set in one case from showing up in the next, where it
    // may have to be absent.
    Engine engine(quiet());
    if (c.music) Prefs::set_string("Music", c.music);
    if (c.sound) Prefs::set_string("Sound", c.sound);
    // The preferences are written before the component is added, because the mute flags are
    // checked straight afterwards with no frame in between.
    engine.create_object("state").add_component<GameManager1>();
    EXPECT_EQ(GameManager1::isMusicMute, c.music_muted) << (c.music ? c.music : "absent");
    EXPECT_EQ(GameManager1::isSoundMute, c.sound_muted) << (c.sound ? c.sound : "absent");
  }
}

// With no game_data in any scene, Instance makes an object named after the type, puts it in the
// persistent scene and returns the same component on later calls.
TEST(Singleton, FirstAccessCreatesAPersistentInstanceWithDefaults) {
  Engine engine(quiet());
  game_data& data = game_data::Instance(engine);
  EXPECT_EQ(&data, &game_data::Instance(engine)) << "the same instance afterwards";
  EXPECT_EQ(data.game_object().name(), "game_data");
  EXPECT_EQ(&data.game_object().scene(), &engine.scenes().persistent_scene());
  EXPECT_EQ(data.ist_clip_size, 1);
  EXPECT_EQ(data.ist_damage, 1);
  EXPECT_EQ(data.zoom, 1);
}

// A single existing component is taken over with its values. Its object is renamed from
// "armory_state" to "game_data" but stays in the scene it was in, unlike an instance that Instance
// creates itself.
TEST(Singleton, AdoptsTheOneInstanceFoundInTheScene) {
  Engine engine(quiet());
  Object& holder = engine.create_object("armory_state");
  game_data& placed = holder.add_component<game_data>();
  placed.zoom = 3;
  EXPECT_EQ(&game_data::Instance(engine), &placed);
  EXPECT_EQ(holder.name(), "game_data");
  EXPECT_NE(&holder.scene(), &engine.scenes().persistent_scene()) << "an adopted one is not kept";
}

TEST(Singleton, DuplicatesAreReplacedByAFreshInstance) {
  Engine engine(quiet());
  Object& a = engine.create_object("a");
  Object& b = engine.create_object("b");
  a.add_component<game_data>().zoom = 5;
  b.add_component<game_data>().ist_damage = 4;
  // The handles turn false once their objects are destroyed, so they can be tested after the frame
  // below, when the plain references a and b may no longer be used.
  Ref<Object> ra(a), rb(b);

  game_data& fresh = game_data::Instance(engine);
  EXPECT_TRUE(engine.log().contains(
      LogLevel::Error,
      "You have more than one game_data in the scene. You only need 1, it's a singleton!"));
  // Nothing is merged from the duplicates: the zoom of 5 and the damage of 4 set above are gone,
  // and the fresh instance has the defaults.
  EXPECT_EQ(fresh.ist_clip_size, 1);
  EXPECT_EQ(fresh.ist_damage, 1);
  EXPECT_EQ(fresh.zoom, 1);
  // The removal of the duplicates is checked only after a whole frame. Instance must then still
  // return the fresh component, and it must be the only one left.
  engine.step_frame();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(&game_data::Instance(engine), &fresh);
  EXPECT_EQ(engine.find_objects_of_type<game_data>().size(), 1u);
}

// The setter accepts a component of another type but stores only a game_data. The object's name
// shows which path Instance took, since adopting from the scene renames the object and returning a
// stored instance does not.
TEST(Singleton, SetterTakesOnlyAT) {
  Engine engine(quiet());
  Object& o = engine.create_object("o");
  game_data& mine = o.add_component<game_data>();
  GameManager& other = o.add_component<GameManager>();
  game_data::set_Instance(engine, &mine);
  EXPECT_EQ(&game_data::Instance(engine), &mine);
  EXPECT_EQ(o.name(), "o") << "a stored instance is returned as it is";
  game_data::set_Instance(engine, &other);  // not a game_data: the slot is cleared
  EXPECT_EQ(&game_data::Instance(engine), &mine);
  EXPECT_EQ(o.name(), "game_data") << "a cleared slot searches the scene again";
}

// Reading the weapon number has a side effect: when the key is absent, the getter returns 1 and
// also stores it. Code that only wants to look at the state must not go through this getter.
TEST(GameData, WeaponNumberReadFirstWritesOne) {
  Engine engine(quiet());
  EXPECT_FALSE(Prefs::has_key("weapon_sel_1"));
  EXPECT_EQ(game_data::Instance(engine).ist_weapon_no(), 1);
  EXPECT_TRUE(Prefs::has_key("weapon_sel_1"));
  EXPECT_EQ(Prefs::get_int("weapon_sel_1"), 1);
  game_data::Instance(engine).set_ist_weapon_no(4);
  EXPECT_EQ(game_data::Instance(engine).ist_weapon_no(), 4);
}

}  // namespace
}  // namespace ih
