#pragma once
// A fresh engine with a floor, the player, the mission's HUD and the consumables controller
// armed with the real strike aircraft, for the consumables and air-strike tests.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/hud/InGameGUI.h"
#include "game/items/air_strike_movement.h"
#include "game/items/store_item_controller.h"
#include "game/items/strike_prefabs.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/state/pref_keys.h"
#include "tests/game_setup.h"

namespace ih::test {

class ItemsTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  test::GameSetUp game_set_up{engine};
  KitEvents& events = engine.service<KitEvents>();
  Object* player_root = nullptr;
  InGameGUI* gui = nullptr;
  store_item_controller* items = nullptr;
  Object* spawn_marker = nullptr;
  Object* dest_marker = nullptr;
  std::vector<Vec3> blasts;

  void SetUp() override {
    Object& floor = engine.create_object("Floor");
    floor.set_layer(kit_layers::Environment);
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<BoxCollider>().set_size({400, 1, 400});
    events.air_strike_blast = [this](const Vec3& at) { blasts.push_back(at); };
  }

  /// The player with `max_hp` maximum hit points, the HUD and the controller, started.
  /// Preference writes the test wants the controller to see go before this call.
  void build(float max_hp = 100.0f) {
    Prefs::set(keys::PlayerArmour, max_hp);
    player_root = &make_player(engine, {0, 0.02f, -10});
    Object& manager = engine.create_object("GameManager");
    gui = &manager.add_component<InGameGUI>();

    Object& controller = engine.create_object("StoreItemController");
    controller.set_tag("store_item_controller");
    CreationBatch batch(engine);  // fields set before it wakes, as the scene would
    items = &controller.add_component<store_item_controller>();
    items->player = player_root;
    items->gui_script = gui;
    items->jet = make_strike_aircraft_prefab();
    spawn_marker = &engine.create_object("HeliAirStrikeSpawnPos");
    spawn_marker->transform().set_position({-160, 60, 0});
    spawn_marker->transform().set_rotation(look_rotation({1, 0, 0}));
    dest_marker = &engine.create_object("HeliAirStrikeDestPos");
    dest_marker->transform().set_position({160, 60, 0});
    items->HeliAirStrikeSpawnPos = spawn_marker;
    items->HeliAirStrikeDestPos = dest_marker;
    Object& panel = engine.create_object("MedicMessagePanel");
    panel.set_active(false);
    items->MedicMessagePanel = panel;
  }

  void start() { engine.step_frame(); }

  FpsPlayer& fps() { return *player_root->get_component_in_children<FpsPlayer>(true); }

  /// Hurts the player down to `hp` through the kit's own damage rules.
  void set_health(float hp) {
    DamageInfo hit;
    hit.amount = (fps().max_hit_points() - hp) / FpsPlayer::damage_scale();
    fps().take_damage(hit);
    ASSERT_NEAR(fps().hit_points(), hp, 1e-3f);
  }

  /// A soldier that stands and does not shoot, so only the strike decides who lives.
  Soldier& soldier(const Vec3& feet, bool companion = false) {
    SoldierSettings s;
    s.position = feet;
    s.is_companion = companion;
    s.allow_to_attack = false;
    Soldier& made = *make_soldier(engine, s).get_component<Soldier>();
    made.get_component<SoldierAI>()->patrol_radius = 0.0f;  // a sentry keeps its spot
    return made;
  }

  std::vector<Object*> aircraft() const { return engine.find_objects_with_tag("Heli"); }
  air_strike_movement* first_aircraft() const {
    auto found = aircraft();
    return found.empty() ? nullptr : found.front()->get_component<air_strike_movement>();
  }
  float far_clip() const { return Camera::main(const_cast<Engine&>(engine))->far_clip_plane; }
  void run(double seconds) { engine.advance(seconds); }
};

}  // namespace ih::test
