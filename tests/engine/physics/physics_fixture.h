#pragma once
// A fresh engine with helpers that build collider objects, for the physics tests.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace ih::test {

class PhysicsTest : public ::testing::Test {
 protected:
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }

  Engine engine{quiet()};
  PhysicsWorld& world = engine.service<PhysicsWorld>();

  BoxCollider& box(const Vec3& position, const Vec3& size = Vec3(1), int layer = 0,
                   const char* name = "box") {
    Object& o = engine.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(position);
    auto& c = o.add_component<BoxCollider>();
    c.set_size(size);
    return c;
  }

  SphereCollider& sphere(const Vec3& position, float radius = 0.5f, int layer = 0) {
    Object& o = engine.create_object("sphere");
    o.set_layer(layer);
    o.transform().set_position(position);
    auto& c = o.add_component<SphereCollider>();
    c.set_radius(radius);
    return c;
  }

  /// A dynamic body with a box collider.
  Rigidbody& body_box(const Vec3& position, const Vec3& size = Vec3(1), float mass = 1.0f) {
    BoxCollider& c = box(position, size, 0, "body");
    auto& rb = c.game_object().add_component<Rigidbody>();
    rb.set_mass(mass);
    return rb;
  }

  /// Runs frames until `seconds` of game time passed (fixed steps of 0.02 s inside).
  void run(double seconds) { engine.advance(seconds); }

  /// Number of fixed steps run so far.
  int fixed_steps() const { return fixed_steps_; }

  void SetUp() override {
    engine.add_fixed_step_hook([this] { ++fixed_steps_; });
  }

 private:
  int fixed_steps_ = 0;
};

inline bool near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  return glm::length(a - b) <= eps;
}

}  // namespace ih::test
