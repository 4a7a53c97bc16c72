#pragma once
// The armory's panels as the main menu builds them, from the shipped weapon catalogue, with
// the item store and its not-enough-coins notice, a loading panel and a main camera that record
// what they are told, and plain home and level-selection panels. The preference store records
// every commit, so a test sees which writes reached the disk together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/armory/armory_panel_builder.h"
#include "game/armory/weapon_selection.h"
#include "game/armory/weapons_upgrade.h"
#include "game/data/game_catalogs.h"
#include "game/state/game_data.h"
#include "game/state/pref_keys.h"
#include "game/store/store_panel_builder.h"
#include "game/store/store_selection.h"
#include "tests/game/store/store_fixture.h"
#include "tests/game_setup.h"

namespace ih::armory_test {

using store_test::Heard;
using store_test::PrefMap;
using store_test::RecordingPrefs;

/// Receives the store's "store_open" as the menu would (the upgrade panel's store button).
class MenuStandIn : public Component {
  IH_COMPONENT(MenuStandIn)

 public:
  std::vector<int> store_opened;

 private:
  static void bind(MessageTable& t) {
    t.on_raw("store_open", [](Component& c, const MessageArg& arg) {
      const int* tab = std::get_if<int>(&arg);
      static_cast<MenuStandIn&>(c).store_opened.push_back(tab ? *tab : -1);
    });
  }
};

inline constexpr const char* k_panel = "/Canvas/Panels/WeaponSelectionPanel";

class ArmoryTest : public ::testing::Test {
 protected:
  std::vector<PrefMap> commits;
  Engine engine{options(&commits)};
  const WeaponCatalog* catalog = nullptr;
  Heard* cues = nullptr;
  Heard* loading_heard = nullptr;
  Object* loading = nullptr;
  Object* home = nullptr;
  Object* levels = nullptr;
  StorePanel store;
  ArmoryPanels armory;
  weapon_selection* panel = nullptr;

  static EngineOptions options(std::vector<PrefMap>* commits) {
    EngineOptions o = EngineOptions::quiet();
    o.prefs = std::make_unique<RecordingPrefs>(commits);
    return o;
  }

  void SetUp() override {
    ASSERT_TRUE(test::set_up_game(engine));
    catalog = &GameCatalogs::of(engine).weapons;
    CreationBatch batch(engine);
    Object& camera = engine.create_object("MainCamera");
    camera.set_tag(k_main_camera_tag);
    camera.add_component<Camera>();
    cues = &camera.add_component<Heard>();
    Object& canvas = engine.create_object("Canvas");
    canvas.add_component<Canvas>().set_match_width_or_height(0.5f);
    RectTransform::of(canvas);
    Object& panels = engine.create_object("Panels", &canvas.transform());
    RectTransform::of(panels).stretch_to_parent();
    home = &engine.create_object("MainMenuPanel", &panels.transform());
    levels = &engine.create_object("LevelSelectionPanel", &panels.transform());
    levels->set_active(false);
    loading = &engine.create_object("LoadingPanel", &canvas.transform());
    loading_heard = &loading->add_component<Heard>();
    loading->set_active(false);
    Object& menu = engine.create_object("Menu");
    menu.add_component<MenuStandIn>();

    store = build_store_panel(engine, panels.transform(), GameCatalogs::of(engine).store);
    store.selection->MainMenuPanel = Ref<Object>(home);
    store.notice->main_menu_panel = Ref<Object>(home);
    store.notice->level_selection_panel = Ref<Object>(levels);
    armory = build_armory_panels(engine, panels.transform(), *catalog, Ref<Object>(*store.not_enough_panel), menu);
    panel = armory.selection;
    panel->loading_panel = Ref<Object>(loading);
    panel->level_sel_panel = Ref<Object>(levels);
    panel->store_panel = Ref<Object>(*store.panel);
    panel->MainMenuPanel = Ref<Object>(home);
    store.selection->WeaponSelectionPanel = Ref<Object>(*armory.weapon_panel);
  }

  /// Opens the weapon panel as the menu's weapon button or a level button does.
  void open(bool from_home = false) {
    home->set_active(false);
    panel->coming_from_main_menu = from_home;
    armory.weapon_panel->set_active(true);
    engine.step_frame();
  }

  Object* at(const std::string& relative) { return engine.find_path(std::string(k_panel) + relative); }
  bool shown(const std::string& relative) {
    const Object* o = at(relative);
    return o && o->active_in_hierarchy();
  }
  std::string display(int weapon) { return "/Weapon_" + std::to_string(weapon); }
  /// Presses a button of the panel as a player would and lets a frame pass.
  void click(const std::string& relative) {
    Object* o = at(relative);
    ASSERT_NE(o, nullptr) << relative;
    Button* button = o->get_component<Button>();
    ASSERT_NE(button, nullptr) << relative;
    ASSERT_TRUE(button->click()) << relative << " is not clickable";
    engine.step_frame();
  }
  /// The displays shown now, by weapon number.
  std::vector<int> shown_displays() {
    std::vector<int> out;
    for (int k = 1; k <= catalog->count(); ++k) {
      if (shown(display(k))) out.push_back(k);
    }
    return out;
  }
  int pref(std::string_view key) { return Prefs::get_int(key, -12345); }
  /// Every log line of at least warning level, one per line.
  std::string warnings() {
    std::string out;
    for (const LogLine& line : engine.log().lines()) {
      if (line.level >= LogLevel::Warning) out += line.text + "\n";
    }
    return out;
  }
};

}  // namespace ih::armory_test
