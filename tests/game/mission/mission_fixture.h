#pragma once
// A minimal mission, wired as the mission scene wires it: the manager object (GameManager and
// InGameGUI), mission set-up, the wave system, the player, and one environment whose spawn
// points are either hand-placed markers on a plain floor or a map of the shipped data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "game/data/game_catalogs.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/game_starter.h"
#include "game/mission/mission_prefabs.h"
#include "game/mission/mission_wiring.h"
#include "game/mission/GameManager.h"
#include "tests/game_setup.h"

namespace ih::test {

/// Spawn places of a hand-made environment.
struct Layout {
  std::vector<Vec3> campaign;
  std::vector<Vec3> snipers;
  std::vector<Vec3> tdm_player;
  std::vector<Vec3> tdm_enemy;
  bool snipers_allowed = false;
};

/// One mission of hand-made level data: its waves and distance band.
struct LevelPlan {
  std::vector<Waves> waves;
  float min_distance = 0.0f;
  float max_distance = 0.0f;
};

/// The mission and its engine; a test fixture below, or made on its own where a test needs
/// several engines one after another.
class MissionRig {
 public:
  explicit MissionRig(uint32_t seed = 5489u) : engine_(make_engine(seed)), engine(*engine_) {}
  MissionRig(const MissionRig&) = delete;
  MissionRig& operator=(const MissionRig&) = delete;
  virtual ~MissionRig() = default;

 private:
  static std::unique_ptr<Engine> make_engine(uint32_t seed) {
    EngineOptions options = EngineOptions::quiet();
    options.seed = seed;
    auto engine = std::make_unique<Engine>(std::move(options));
    EXPECT_TRUE(test::set_up_game(*engine));
    return engine;
  }
  std::unique_ptr<Engine> engine_;

 public:
  Engine& engine;
  /// When set before the mission opens, mission set-up grants gift weapons on this holder.
  WeaponHolder* weapon_holder_override = nullptr;

  Object* manager_object = nullptr;
  GameManager* manager = nullptr;
  InGameGUI* gui = nullptr;
  game_starter* starter = nullptr;
  EnemyWaveSystem* waves = nullptr;
  Object* player = nullptr;
  FpsPlayer* fps = nullptr;
  Object* start_panel = nullptr;
  Object* player_canvas = nullptr;
  Object* loadout_panel = nullptr;
  Object* radar = nullptr;
  Object* crosshair = nullptr;
  /// The environment's markers, as game_starter copies them.
  std::vector<Ref<Object>> campaign_points, sniper_points, tdm_player_points, tdm_enemy_points;

  /// A marker object standing at `p`, facing `yaw` degrees.
  Object& marker(const std::string& name, const Vec3& p, float yaw = 0.0f) {
    Object& o = engine.create_object(name);
    o.transform().set_position(p);
    o.transform().set_rotation(quat_from_euler({0, yaw, 0}));
    return o;
  }

  static std::vector<Ref<Object>> refs(const std::vector<Object*>& objects) {
    std::vector<Ref<Object>> out;
    for (Object* o : objects) out.emplace_back(o);
    return out;
  }

  /// Hand-written level table: entry 0 unused, then the given missions in order.
  void set_levels(EnemyWaveSystem& w, const std::vector<LevelPlan>& missions) {
    w.MyLevels.assign(1, LEVELS{});
    w.MinDistEnemiesFromPlayer.assign(1, 0.0f);
    w.MaxDistEnemiesFromPlayer.assign(1, 0.0f);
    for (const LevelPlan& m : missions) {
      w.MyLevels.push_back(LEVELS{m.waves});
      w.MinDistEnemiesFromPlayer.push_back(m.min_distance);
      w.MaxDistEnemiesFromPlayer.push_back(m.max_distance);
    }
  }

  /// Builds the mission on hand-placed markers over a flat floor and opens it (set-up runs,
  /// time is frozen under the start panel).
  void open_mission(const Layout& layout, const std::vector<LevelPlan>& missions) {
    build([&](Env& env) {
      Object& floor = engine.create_object("Floor");
      floor.set_layer(kit_layers::Environment);
      floor.transform().set_position({0, -0.5f, 0});
      floor.add_component<BoxCollider>().set_size({400, 1, 400});
      auto place = [&](const char* name, const std::vector<Vec3>& where, std::vector<Ref<Object>>& out) {
        for (size_t i = 0; i < where.size(); ++i) out.emplace_back(&marker(name + std::to_string(i), where[i], 0.0f));
      };
      place("Campaign", layout.campaign, campaign_points);
      place("Sniper", layout.snipers, sniper_points);
      place("TdmPlayer", layout.tdm_player, tdm_player_points);
      place("TdmEnemy", layout.tdm_enemy, tdm_enemy_points);
      env.SpawiningPoints = campaign_points;
      env.SniperSpawningPoints = sniper_points;
      env.SpawiningPointsPlayerTdm = tdm_player_points;
      env.SpawningPointsEnemyTdm = tdm_enemy_points;
      env.SpawningPointsSniperEnemyTdm = sniper_points;
      env.ifScniperAllowed = layout.snipers_allowed;
      return &floor;
    }, [&](EnemyWaveSystem& w) { set_levels(w, missions); });
  }

  /// Builds the mission on map `map_number` of the shipped data with the shipped levels.
  void open_shipped_mission(int map_number) {
    const GameCatalogs& data = GameCatalogs::of(engine);
    const MapSpec* map = data.environments.find(map_number);
    ASSERT_NE(map, nullptr);
    build([&](Env& env) {
      // No barrels: a stray bullet into one would kill soldiers nobody aimed at.
      BuiltMap built = MapBuilder::build(engine, *map, nullptr, false);
      env.SpawiningPoints = built.campaign_player_points;
      env.SpawiningPoints.insert(env.SpawiningPoints.end(), built.campaign_enemy_points.begin(),
                                 built.campaign_enemy_points.end());
      env.SniperSpawningPoints = built.sniper_points;
      env.SpawiningPointsPlayerTdm = built.tdm_player_points;
      env.SpawningPointsEnemyTdm = built.tdm_enemy_points;
      env.SpawningPointsSniperEnemyTdm = built.sniper_points;
      env.ifScniperAllowed = built.snipers_allowed;
      campaign_points = env.SpawiningPoints;
      built.root->set_active(false);
      return built.root.get();
    }, [&](EnemyWaveSystem& w) { w.load_levels(data.levels); }, &data.weapons);
  }

  /// Living soldiers the wave system spawned.
  std::vector<Soldier*> live_enemies() const {
    std::vector<Soldier*> out;
    for (const Ref<Object>& r : waves->EnemySpawned) {
      if (Object* o = r.get()) {
        if (Soldier* s = o->get_component<Soldier>(); s && !s->is_dead()) out.push_back(s);
      }
    }
    return out;
  }

  /// Kills through the kit's damage, as the player's bullet would.
  void shoot_dead(Soldier& s) {
    s.CanGetDamage = true;  // a fresh replacement's protection would swallow the shot
    DamageInfo shot;
    shot.amount = 100000.0f;
    shot.from_player = true;
    shot.attacker = Ref<Object>(player);
    shot.origin = s.chest_position() + Vec3(0, 0, -5);
    shot.point = s.chest_position();
    s.take_damage(shot);
  }

  /// Kills the player through the kit's damage.
  void kill_player() {
    DamageInfo hit;
    hit.amount = 100000.0f;
    fps->take_damage(hit);
  }

  /// Runs frames until `seconds` of scaled time have passed.
  void run_seconds(double seconds) { engine.advance(seconds); }

 private:
  template <class MakeEnv, class MakeLevels>
  void build(MakeEnv make_env, MakeLevels make_levels, const WeaponCatalog* weapons = nullptr) {
    CreationBatch batch(engine);
    manager_object = &engine.create_object("GameManager");
    manager = &manager_object->add_component<GameManager>();
    gui = &manager_object->add_component<InGameGUI>();
    Object& starter_object = engine.create_object("GameStarter");
    starter = &starter_object.add_component<game_starter>();
    Object& waves_object = engine.create_object("EnemyWaveSystem");
    waves = &waves_object.add_component<EnemyWaveSystem>();

    Env env;
    Object* environment = make_env(env);
    starter->Environments.emplace_back(environment);
    starter->EnvironmentsSPawningpoints.push_back(env);

    player = &make_player(engine, {0, 0, 0}, weapons);
    fps = player->get_component_in_children<FpsPlayer>(true);
    fps->game_object().set_active(false);

    start_panel = &engine.create_object("StartPanel");
    start_panel->set_active(false);
    player_canvas = &engine.create_object("PlayerCanvas");
    loadout_panel = &engine.create_object("LoadOutPanel");
    loadout_panel->set_active(false);
    radar = &engine.create_object("Radar");
    radar->set_active(false);
    crosshair = &engine.create_object("Crosshair");
    fps->crosshair = Ref<Object>(crosshair);

    connect_mission({*manager, *gui, *starter, *waves}, *player, *fps, make_mission_prefabs(),
                    weapon_holder_override);
    starter->start_panel = Ref<Object>(start_panel);
    starter->LoadOutPanel = Ref<Object>(loadout_panel);
    starter->HudNavigationCanvas = Ref<Object>(radar);
    make_levels(*waves);
    manager->PlayerCanvas = Ref<Object>(player_canvas);
  }
};

class MissionFixture : public ::testing::Test, public MissionRig {};

}  // namespace ih::test
