#include <gtest/gtest.h>

#include "engine/core/run_state.h"
#include "engine/engine.h"
#include "game/state/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/game_data.h"

namespace ih {
namespace {

EngineOptions quiet() {
  return EngineOptions::quiet();
}

std::string listed(const std::string& field) {
  for (const auto& [name, value] : RunState::list_all()) {
    if (name == field) return value;
  }
  return "<missing>";
}

TEST(RunState, EveryNewEngineStartsFromTheStartValues) {
  {
    Engine first(quiet());
    GameManager::ModeNum = 1;
    GameManager::EnemiesTdm = 3;
    GameManager::SensitivityNew = 0.5f;
    GameManager1::isSoundMute = true;
    GameManager1::make_weapon_selection = true;
  }
  Engine second(quiet());
  EXPECT_EQ(GameManager::ModeNum, 0);
  EXPECT_EQ(GameManager::level_no, 1);
  EXPECT_EQ(GameManager::EnemiesTdm, 40);
  EXPECT_EQ(GameManager::SensitivityNew, 2.0f);
  EXPECT_EQ(GameManager::PlayerSpeed, 19.0f);
  EXPECT_FALSE(GameManager1::isSoundMute);
  EXPECT_FALSE(GameManager1::make_weapon_selection);
  EXPECT_EQ(listed("GameManager.EnemiesTdm"), "40");
  EXPECT_EQ(listed("GameManager.SensitivityNew"), "2");
  EXPECT_EQ(listed("GameManager1.isMusicMute"), "false");
  EXPECT_EQ(listed("game_data.zoom"), "1");
}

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
    Engine engine(quiet());
    if (c.music) Prefs::set_string("Music", c.music);
    if (c.sound) Prefs::set_string("Sound", c.sound);
    engine.create_object("state").add_component<GameManager1>();
    EXPECT_EQ(GameManager1::isMusicMute, c.music_muted) << (c.music ? c.music : "absent");
    EXPECT_EQ(GameManager1::isSoundMute, c.sound_muted) << (c.sound ? c.sound : "absent");
  }
}

TEST(Singleton, FirstAccessCreatesAPersistentInstanceWithDefaults) {
  Engine engine(quiet());
  game_data& data = game_data::Instance();
  EXPECT_EQ(&data, &game_data::Instance()) << "the same instance afterwards";
  EXPECT_EQ(data.game_object().name(), "game_data");
  EXPECT_EQ(&data.game_object().scene(), &engine.scenes().persistent_scene());
  EXPECT_EQ(data.ist_clip_size, 1);
  EXPECT_EQ(data.ist_damage, 1);
  EXPECT_EQ(data.zoom, 1);
}

TEST(Singleton, AdoptsTheOneInstanceFoundInTheScene) {
  Engine engine(quiet());
  Object& holder = engine.create_object("armory_state");
  game_data& placed = holder.add_component<game_data>();
  placed.zoom = 3;
  EXPECT_EQ(&game_data::Instance(), &placed);
  EXPECT_EQ(holder.name(), "game_data");
  EXPECT_NE(&holder.scene(), &engine.scenes().persistent_scene()) << "an adopted one is not kept";
}

TEST(Singleton, DuplicatesAreReplacedByAFreshInstance) {
  Engine engine(quiet());
  Object& a = engine.create_object("a");
  Object& b = engine.create_object("b");
  a.add_component<game_data>().zoom = 5;
  b.add_component<game_data>().ist_damage = 4;
  Ref<Object> ra(a), rb(b);

  game_data& fresh = game_data::Instance();
  EXPECT_TRUE(engine.log().contains(
      LogLevel::Error,
      "You have more than one game_data in the scene. You only need 1, it's a singleton!"));
  EXPECT_EQ(fresh.ist_clip_size, 1);
  EXPECT_EQ(fresh.ist_damage, 1);
  EXPECT_EQ(fresh.zoom, 1);
  engine.step_frame();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(&game_data::Instance(), &fresh);
  EXPECT_EQ(engine.find_objects_of_type<game_data>().size(), 1u);
}

TEST(Singleton, SetterTakesOnlyAT) {
  Engine engine(quiet());
  Object& o = engine.create_object("o");
  game_data& mine = o.add_component<game_data>();
  GameManager& other = o.add_component<GameManager>();
  game_data::set_Instance(&mine);
  EXPECT_EQ(&game_data::Instance(), &mine);
  EXPECT_EQ(o.name(), "o") << "a stored instance is returned as it is";
  game_data::set_Instance(&other);  // not a game_data: the slot is cleared
  EXPECT_EQ(&game_data::Instance(), &mine);
  EXPECT_EQ(o.name(), "game_data") << "a cleared slot searches the scene again";
}

TEST(GameData, WeaponNumberReadFirstWritesOne) {
  Engine engine(quiet());
  EXPECT_FALSE(Prefs::has_key("weapon_sel_1"));
  EXPECT_EQ(game_data::Instance().ist_weapon_no(), 1);
  EXPECT_TRUE(Prefs::has_key("weapon_sel_1"));
  EXPECT_EQ(Prefs::get_int("weapon_sel_1"), 1);
  game_data::Instance().set_ist_weapon_no(4);
  EXPECT_EQ(game_data::Instance().ist_weapon_no(), 4);
}

}  // namespace
}  // namespace ih
