#pragma once
// A fresh engine with the player's camera, the shipped weapon catalogue, targets that record
// every hit, and helpers to build walls and floors, for the weapon tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/kit/damage.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_layers.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_prefab.h"
#include "tests/game_setup.h"

namespace ih::test {

/// A Damageable that keeps every hit it takes.
class HitRecorder : public Component, public Damageable {
  IH_COMPONENT(HitRecorder)

 public:
  std::vector<DamageInfo> hits;
  void take_damage(const DamageInfo& info) override { hits.push_back(info); }
  bool is_dead() const override { return false; }
  float total() const {
    float sum = 0;
    for (const DamageInfo& h : hits) sum += h.amount;
    return sum;
  }
};

class WeaponsTest : public ::testing::Test {
 protected:
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }
  static WeaponCatalog shipped() {
    auto loaded = WeaponCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.ok() ? *loaded : WeaponCatalog{};
  }

  Engine engine{quiet()};
  test::GameSetUp game_set_up{engine};
  WeaponCatalog catalog = shipped();
  Object* player = nullptr;   // stands in for the FpsPlayer object
  Camera* camera = nullptr;
  WeaponHolder* holder = nullptr;

  /// The player's camera at eye height looking down +Z, with the weapon holder under it.
  WeaponHolder& make_holder() {
    player = &engine.create_object("FpsPlayer");
    Object& cam = engine.create_object("MainCamera", &player->transform());
    cam.set_tag("MainCamera");
    cam.transform().set_local_position({0, 1.6f, 0});
    camera = &cam.add_component<Camera>();
    holder = &make_weapon_holder(engine, cam.transform(), catalog);
    return *holder;
  }

  /// Starts the holder and lets the equipped weapon be drawn.
  void start_and_draw() {
    engine.step_frame();
    run(0.6);
  }

  void run(double seconds) { engine.advance(seconds); }

  /// A static box on a layer.
  Object& wall(const Vec3& position, const Vec3& size, int layer = kit_layers::Environment,
               const char* name = "wall") {
    Object& o = engine.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(position);
    o.add_component<BoxCollider>().set_size(size);
    return o;
  }

  /// A standing target: a root carrying the recorder with a body zone and a head zone.
  HitRecorder& target(const Vec3& feet, int layer = kit_layers::Enemy) {
    Object& root = engine.create_object("target");
    root.transform().set_position(feet);
    auto& recorder = root.add_component<HitRecorder>();
    const auto zone = [&](const char* name, const Vec3& at, const Vec3& size, bool head, float mult) {
      Object& z = engine.create_object(name, &root.transform());
      z.set_layer(layer);
      z.transform().set_local_position(at);
      z.add_component<BoxCollider>().set_size(size);
      auto& hz = z.add_component<HitZone>();
      hz.owner = Ref<Component>(recorder);
      hz.is_head = head;
      hz.multiplier = mult;
    };
    zone("Body", {0, 0.8f, 0}, {1.2f, 1.6f, 0.6f}, false, 1.0f);
    zone("Head", {0, 1.8f, 0}, {0.5f, 0.4f, 0.5f}, true, 2.0f);
    return recorder;
  }

  Weapon& weapon(int slot) { return *holder->weapon_in_slot(slot); }
  Weapon& current() { return *holder->current_weapon(); }
};

}  // namespace ih::test
