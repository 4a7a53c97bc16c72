// Physics hot paths: a gun's ray cast in a level of 2,000 static boxes, and one fixed step
// of 40 walking characters that each look around with four ray casts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"

namespace ih {
namespace {

// Times ray casts and fixed simulation steps against a level built from a fixed random seed, so
// repeated runs measure the same layout. Each benchmark owns its engine, fills it through
// build_map and takes the PhysicsWorld from it before the timed loop starts, which keeps setup out
// of the figures. The two step benchmarks seed their generators alike and build the map first, so
// both step the same boxes and their results can be compared directly.
constexpr int k_boxes = 2000;
constexpr float k_map_half = 100.0f;  // a 200 m square

EngineOptions quiet() {
  return EngineOptions::quiet();
}

/// A floor and 2,000 boxes of assorted sizes and headings scattered over the square.
void build_map(Engine& engine, std::mt19937& rng) {
  std::uniform_real_distribution<float> coord(-k_map_half, k_map_half);
  std::uniform_real_distribution<float> width(1.0f, 6.0f);
  std::uniform_real_distribution<float> tall(1.0f, 8.0f);
  std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
  Object& floor = engine.create_object("floor");
  // The floor is 1 thick and centred at -0.5, which puts its top at y = 0, the level the crates
  // and walkers stand on.
  floor.transform().set_position({0, -0.5f, 0});
  floor.add_component<BoxCollider>().set_size({2 * k_map_half, 1, 2 * k_map_half});
  Object& level = engine.create_object("level");
  for (int i = 0; i < k_boxes; ++i) {
    Object& o = engine.create_object("crate", &level.transform());
    // The height is drawn once because it sets both size and position: a crate 6 high is centred
    // at y = 3 and so spans 0 to 6.
    const float h = tall(rng);
    o.transform().set_position({coord(rng), h / 2, coord(rng)});
    o.transform().set_euler_angles({0, yaw(rng), 0});
    o.add_component<BoxCollider>().set_size({width(rng), h, width(rng)});
  }
  engine.run_frames(10);  // a few steps, as a level that has been running
}

// The horizontal part has length 1 before normalising, so the vector can't be zero, and a rise of
// at most 0.15 keeps the slope under about 9 degrees.
Vec3 random_direction(std::mt19937& rng) {
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  std::uniform_real_distribution<float> pitch(-0.15f, 0.15f);
  const float a = angle(rng);
  return glm::normalize(Vec3(std::cos(a), pitch(rng), std::sin(a)));
}

void BM_RaycastIn2000Boxes(benchmark::State& state) {
  Engine engine(quiet());
  std::mt19937 rng(7);
  build_map(engine, rng);
  PhysicsWorld& world = engine.service<PhysicsWorld>();
  const float range = static_cast<float>(state.range(0));
  std::uniform_real_distribution<float> coord(-k_map_half, k_map_half);
  struct Shot {
    Vec3 origin;
    Vec3 direction;
  };
  std::vector<Shot> shots;
  // Shots are drawn ahead of time so that random number generation stays out of the timed loop.
  for (int i = 0; i < 4096; ++i) shots.push_back({{coord(rng), 1.6f, coord(rng)}, random_direction(rng)});
  size_t i = 0;
  int hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // The mask wraps the index because 4096 is a power of two: shot 4096 becomes 0 again.
    const Shot& s = shots[i++ & 4095];
    hits += world.raycast(s.origin, s.direction, hit, range) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastIn2000Boxes)
    ->Arg(100)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

/// The simulation step alone over the same level: the share of the figure below that is not
/// the characters' own work.
void BM_StepOf2000BoxLevel(benchmark::State& state) {
  Engine engine(quiet());
  std::mt19937 rng(11);
  build_map(engine, rng);
  PhysicsWorld& world = engine.service<PhysicsWorld>();
  for (auto _ : state) world.simulate(0.02f);
}
BENCHMARK(BM_StepOf2000BoxLevel)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

/// A walker that wanders and looks about, as an enemy soldier's brain would drive it.
struct Walker {
  CharacterController* controller;
  Vec3 heading;
  float fall_speed = 0.0f;
};

void BM_StepWith40Characters(benchmark::State& state) {
  Engine engine(quiet());
  std::mt19937 rng(11);
  build_map(engine, rng);
  PhysicsWorld& world = engine.service<PhysicsWorld>();
  // The 5 m inset keeps walkers from starting at the edge of the floor.
  std::uniform_real_distribution<float> coord(-k_map_half + 5, k_map_half - 5);
  std::vector<Walker> walkers;
  while (walkers.size() < 40) {
    const Vec3 feet{coord(rng), 0.05f, coord(rng)};
    // The sphere spans y = 0.35 to 2.35 above the feet, so it clears the floor and rejects only
    // spots with something at body height. Rejected spots are redrawn until 40 walkers stand.
    if (world.check_sphere(feet + Vec3(0, 1.3f, 0), 1.0f)) continue;  // spawn in the open
    Object& o = engine.create_object("soldier");
    o.set_layer(8);
    o.transform().set_position(feet);
    auto& cc = o.add_component<CharacterController>();
    cc.set_center({0, 1, 0});
    cc.set_radius(0.4f);
    cc.set_height(1.8f);
    // Dropping y makes the heading horizontal, slightly shorter than 1 when the direction had a
    // slope.
    walkers.push_back({&cc, random_direction(rng) * Vec3(1, 0, 1)});
  }
  const float dt = 0.02f;
  const float speed = 3.5f;
  const uint32_t sight_mask = k_default_raycast_layers;
  RaycastHit hit;
  int turn = 0;
  for (auto _ : state) {
    for (Walker& w : walkers) {
      CharacterController& cc = *w.controller;
      // A grounded walker keeps a 1 m/s downward push, 0.02 m per step; in the air the speed grows
      // from there, to about 1.196 after one step.
      w.fall_speed = cc.is_grounded() ? 1.0f : w.fall_speed + 9.81f * dt;
      const CollisionFlags flags = cc.move(w.heading * (speed * dt) + Vec3(0, -w.fall_speed * dt, 0));
      // A quarter turn on hitting a side: (1, 0, 0) becomes (0, 0, 1), with the length unchanged.
      if (any(flags, CollisionFlags::Sides)) w.heading = Vec3(-w.heading.z, 0, w.heading.x);
      const Vec3 eye = cc.transform().position() + Vec3(0, 1.6f, 0);
      // The walker's index comes from its address in the vector, which must not be resized here.
      // Walker 35 looks at (35 + 7) % 40 = 2, and none looks at itself.
      const Vec3 target = walkers[(&w - walkers.data() + 7) % walkers.size()].controller->transform().position();
      benchmark::DoNotOptimize(world.raycast(eye, target + Vec3(0, 1, 0) - eye, hit, 80.0f, sight_mask));
      benchmark::DoNotOptimize(world.raycast(eye, w.heading, hit, 30.0f, sight_mask));
      benchmark::DoNotOptimize(world.raycast(eye, Vec3(-w.heading.z, 0, w.heading.x), hit, 15.0f, sight_mask));
      benchmark::DoNotOptimize(world.raycast(eye, Vec3(w.heading.z, 0, -w.heading.x), hit, 15.0f, sight_mask));
    }
    world.simulate(dt);
    ++turn;
  }
  benchmark::DoNotOptimize(turn);
}
BENCHMARK(BM_StepWith40Characters)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ih
