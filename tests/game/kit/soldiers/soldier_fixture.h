#pragma once
// A fresh engine with a walled yard, a stand-in player that counts the hits it takes, and
// helpers to place soldiers, for the soldier tests.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/kit/damage.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_layers.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/mission/GameManager.h"
#include "tests/game_setup.h"

namespace ih::test {

/// Takes any hit and keeps count; never dies.
class TargetDummy : public Component, public Damageable {
  IH_COMPONENT(TargetDummy)

 public:
  void take_damage(const DamageInfo& info) override {
    ++hits;
    total += info.amount;
    last = info;
  }
  bool is_dead() const override { return dead; }

  int hits = 0;
  float total = 0.0f;
  DamageInfo last;
  bool dead = false;
};

class SoldierTest : public ::testing::Test {
 protected:
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }

  Engine engine{quiet()};
  test::GameSetUp game_set_up{engine};
  PhysicsWorld& world = engine.service<PhysicsWorld>();
  KitEvents& events = engine.service<KitEvents>();
  std::vector<BoxCollider*> boxes;

  void SetUp() override {
    box({0, -0.5f, 0}, {120, 1, 120});  // floor, top at y = 0
    for (float s : {-1.0f, 1.0f}) {     // a yard 100 m across
      box({50 * s, 2, 0}, {1, 4, 100});
      box({0, 2, 50 * s}, {100, 4, 1});
    }
  }

  /// A static block on the Environment layer.
  BoxCollider& box(const Vec3& center, const Vec3& size) {
    Object& o = engine.create_object("block");
    o.set_layer(kit_layers::Environment);
    o.transform().set_position(center);
    auto& c = o.add_component<BoxCollider>();
    c.set_size(size);
    boxes.push_back(&c);
    return c;
  }

  /// A stand-in for the player: tagged "Player", a capsule on the Player layer, feet at `feet`.
  TargetDummy& player(const Vec3& feet) {
    Object& o = engine.create_object("Player");
    o.set_tag("Player");
    o.set_layer(kit_layers::Player);
    o.transform().set_position(feet);
    auto& cc = o.add_component<CharacterController>();
    cc.set_radius(0.4f);
    cc.set_height(1.8f);
    cc.set_center({0, 0.9f, 0});
    return o.add_component<TargetDummy>();
  }

  Soldier& soldier(SoldierSettings settings) {
    Object& o = make_soldier(engine, settings);
    return *o.get_component<Soldier>();
  }
  Soldier& enemy(const Vec3& feet, float yaw = 0.0f) {
    SoldierSettings s;
    s.position = feet;
    s.yaw = yaw;
    return soldier(s);
  }
  Soldier& companion(const Vec3& feet, float yaw = 0.0f) {
    SoldierSettings s;
    s.position = feet;
    s.yaw = yaw;
    s.is_companion = true;
    return soldier(s);
  }

  static SoldierAI& ai(Soldier& s) { return *s.get_component<SoldierAI>(); }
  static SoldierAttack& attack(Soldier& s) { return *s.get_component<SoldierAttack>(); }

  /// True when the point lies inside one of the blocks (walls, cover), floor excluded.
  bool inside_block(const Vec3& p) const {
    for (size_t i = 1; i < boxes.size(); ++i) {
      Bounds b = boxes[i]->bounds();
      b.extents -= Vec3(0.05f);
      if (b.contains(p)) return true;
    }
    return false;
  }

  void run(double seconds) { engine.advance(seconds); }
};

}  // namespace ih::test
