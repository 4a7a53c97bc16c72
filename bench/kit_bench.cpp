// The shooter kit's soldiers at full strength: one frame of 40 AI soldiers (their think
// ticks with perception ray casts, their moves, their shots) plus the physics step, headless,
// on the first map of data/environments.json.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/bootstrap.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/kit/damage.h"
#include "game/data/game_catalogs.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_prefab.h"

namespace ih {
namespace {

/// A player stand-in that takes every hit and never falls, so the soldiers keep fighting.
class BenchTarget : public Component, public Damageable {
  IH_COMPONENT(BenchTarget)

 public:
  void take_damage(const DamageInfo&) override { ++hits; }
  bool is_dead() const override { return false; }
  int hits = 0;
};

struct BenchScene {
  std::unique_ptr<Engine> engine;
  std::vector<Soldier*> soldiers;
  BenchTarget* target = nullptr;
};

/// Map 1, a player in the middle of its open ground and 40 hunting soldiers on the enemy
/// points (several to a point, a step apart). Frames last one fixed step, so every frame
/// carries exactly one physics step.
BenchScene make_scene(float think_interval) {
  BenchScene s;
  EngineOptions options;
  options.echo_log = false;
  options.clock = std::make_unique<FixedFrameClock>(0.02);
  s.engine = std::make_unique<Engine>(std::move(options));
  Engine& engine = *s.engine;
  if (!bootstrap_game(engine, IRONHOLLOW_DATA_DIR).empty()) return s;
  const MapSpec& map = *GameCatalogs::of(engine).environments.find(1);
  MapBuilder::build(engine, map);

  const SpawnPoint& start = map.campaign_player.front();
  Object& player = engine.create_object("Player");
  player.set_tag("Player");
  player.set_layer(kit_layers::Player);
  player.transform().set_position(start.position);
  auto& cc = player.add_component<CharacterController>();
  cc.set_radius(0.4f);
  cc.set_height(1.8f);
  cc.set_center({0, 0.9f, 0});
  s.target = &player.add_component<BenchTarget>();

  const auto& points = map.campaign_enemy;
  for (int i = 0; i < 40; ++i) {
    const SpawnPoint& p = points[i % points.size()];
    SoldierSettings settings;
    settings.position = p.position + Vec3(static_cast<float>(i / points.size()) * 1.2f, 0, 0);
    settings.yaw = p.yaw;
    settings.hunt_player = true;
    Object& o = make_soldier(engine, settings);
    Soldier* soldier = o.get_component<Soldier>();
    soldier->max_hit_points = soldier->hit_points = 1e9f;
    o.get_component<SoldierAI>()->think_interval = think_interval;
    s.soldiers.push_back(soldier);
  }
  // Ten seconds of play: the squad has spread out, found the player and taken cover.
  engine.run_frames(500);
  return s;
}

void run_frames(benchmark::State& state, float think_interval) {
  BenchScene s = make_scene(think_interval);
  if (!s.engine) {
    state.SkipWithError("no map data");
    return;
  }
  long queries_before = 0;
  for (Soldier* soldier : s.soldiers) queries_before += soldier->get_component<SoldierAI>()->queries();
  long shots_before = 0;
  for (Soldier* soldier : s.soldiers) shots_before += soldier->get_component<SoldierAttack>()->shots_fired();
  for (auto _ : state) s.engine->step_frame();
  long queries = -queries_before;
  long shots = -shots_before;
  for (Soldier* soldier : s.soldiers) {
    queries += soldier->get_component<SoldierAI>()->queries();
    shots += soldier->get_component<SoldierAttack>()->shots_fired();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["queries_per_frame"] = static_cast<double>(queries) / frames;
  state.counters["shots_per_frame"] = static_cast<double>(shots) / frames;
}

/// Think ticks as the game runs them: five a second per soldier, staggered.
void BM_Frame40Soldiers(benchmark::State& state) { run_frames(state, 0.2f); }
BENCHMARK(BM_Frame40Soldiers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// The worst frame: every soldier thinks in every frame.
void BM_Frame40SoldiersAllThinking(benchmark::State& state) { run_frames(state, 0.0f); }
BENCHMARK(BM_Frame40SoldiersAllThinking)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ih
