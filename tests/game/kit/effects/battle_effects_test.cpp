// The marks a fight leaves: particles that live their time and go, bullet holes that fade and
// are reused past their number, tracers that fly their path, what a bullet raises from each
// kind of surface, and that none of it touches the engine's random numbers.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/bullet_decals.h"
#include "game/kit/effects/impact_effects.h"
#include "game/kit/effects/particle.h"
#include "game/kit/effects/tracer.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/kit/weapons/weapon_prefab.h"
#include "game/kit/weapons/weapons_fixture.h"

namespace ih::test {
namespace {

// Adds a count of live particles to the weapons fixture. It reads the fixture's own engine, so it
// says nothing about engines a test builds for itself.
class BattleEffectsTest : public WeaponsTest {
 protected:
  int alive() { return engine.service<ParticleCount>().alive; }
};

TEST_F(BattleEffectsTest, AParticleLivesItsTimeGrowingFadingAndThenGoes) {
  const MaterialRef look = Material::make("Puff");
  Particle& p = Particle::spawn_strip(engine, Particle::Shape::Puff, {0, 1, 5}, look);
  p.velocity = {0, 1, 0};
  p.lifetime = 1.0f;
  p.start_size = 0.1f;
  p.end_size = 0.5f;
  // The handle turns false once the object is destroyed, so the end of its life can be tested. The
  // plain reference p must not be used after that point.
  const Ref<Object> object(&p.game_object());
  engine.step_frame();
  EXPECT_EQ(alive(), 1);
  // Half of the one second life: the width should be 0.1 + (0.5 - 0.1) * 0.5 = 0.3, and the height
  // about 1 + 0.5 = 1.5. The bounds leave room for the extra frame already stepped.
  run(0.5);
  LineRenderer* line = object->get_component<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_GT(object->transform().position().y, 1.3f) << "it moves with its velocity";
  EXPECT_NEAR(line->start_width, 0.3f, 0.05f) << "half way from its start size to its end size";
  EXPECT_LT(line->start_color.a, 0.75f) << "fading";
  // Brings the total to 1.2 seconds, past the lifetime of 1.
  run(0.7);
  EXPECT_FALSE(object) << "gone at the end of its life";
  EXPECT_EQ(alive(), 0);
}

TEST_F(BattleEffectsTest, AFallingPieceComesToRestOnItsFloor) {
  Particle& p = Particle::spawn_piece(engine, static_cast<int>(MeshKind::Box), {0, 2, 0}, Vec3(0.1f),
                                      Material::make("Chip"));
  // Thrown up at 3 from height 2, it peaks near 2.46 after 0.3 seconds and meets the floor at 0.5
  // after about 0.94, well inside the 2 seconds run. The lifetime of 5 keeps p valid to the last
  // check.
  p.velocity = {1, 3, 0};
  p.gravity = 9.8f;
  p.spin = {300, 0, 0};
  p.floor = 0.5f;
  p.lifetime = 5.0f;
  run(2.0);
  // Held by value, so the later comparison is with where it was. The exact match covers the
  // sideways speed of 1 too, which must also have stopped.
  const Vec3 resting = p.transform().position();
  EXPECT_FLOAT_EQ(resting.y, 0.5f);
  run(0.5);
  EXPECT_EQ(p.transform().position(), resting) << "and lies still";
}

TEST_F(BattleEffectsTest, BulletHolesFadeAndTheOldestMakesWayPastTheirNumber) {
  BulletDecals& decals = BulletDecals::of(engine);
  for (int i = 0; i < BulletDecals::k_most + 5; ++i) decals.add({static_cast<float>(i) * 0.1f, 1, 5}, {0, 0, -1});
  EXPECT_EQ(decals.count(), BulletDecals::k_most);
  // Counts the objects in the scene as well as the pool's own tally, so the five extra holes can't
  // leave strays behind.
  EXPECT_EQ(engine.find_objects_of_type<BulletDecal>().size(), static_cast<size_t>(BulletDecals::k_most));
  const BulletDecal* hole = engine.find_object_of_type<BulletDecal>();
  ASSERT_NE(hole, nullptr);
  const Vec3 facing = hole->transform().up();
  EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "a hole lies flat on its wall";
  // Stops halfway through the fade, where alpha should be near the middle. The hole pointer is
  // last used just below, before the next run removes the marks.
  run(BulletDecals::k_hold_seconds + BulletDecals::k_fade_seconds * 0.5);
  const float alpha = hole->get_component<MeshRenderer>()->material().alpha();
  EXPECT_GT(alpha, 0.2f);
  EXPECT_LT(alpha, 0.8f);
  run(BulletDecals::k_fade_seconds);
  EXPECT_EQ(decals.count(), 0) << "faded away";
  decals.add_scorch({0, 0, 0}, {0, 1, 0}, 2.0f);
  EXPECT_EQ(decals.count(), 1) << "a blast's patch takes a mark of the same pool";
}

TEST_F(BattleEffectsTest, ATracerFliesItsPathAndGoes) {
  Tracer& t = Tracer::spawn(engine, {0, 1, 0}, {0, 1, 60});
  const Ref<Object> object(&t.game_object());
  engine.step_frame();
  ASSERT_TRUE(object);
  // Refers to the live component's points, so it is read only before the run that ends the tracer.
  const std::vector<Vec3>& streak = object->get_component<LineRenderer>()->positions;
  ASSERT_EQ(streak.size(), 2u);
  EXPECT_LE(glm::distance(streak[0], streak[1]), t.length + 1e-3f);
  EXPECT_GT(streak[0].z, 3.0f) << "on its way";
  // The path is 60 long, so 60 / speed is the flight time, with 0.1 seconds to spare.
  run(60.0f / t.speed + 0.1);
  EXPECT_FALSE(object);
}

TEST_F(BattleEffectsTest, WhatABulletStrikesDecidesWhatItRaises) {
  Object& wall_object = wall({0, 1, 10}, {4, 2, 0.5f});
  auto& paint = wall_object.add_component<MeshRenderer>();
  paint.set_shared_material(Material::make("Brick", {0.8f, 0.2f, 0.1f, 1}));
  Object& barrel = make_explosive_barrel(engine, {3, 0, 10});
  SoldierSettings s;
  s.position = {-3, 0, 10};
  Object& soldier = make_soldier(engine, s);
  engine.step_frame();

  // Starts clear, with red and green equal, so red can lead only if the call below writes the
  // wall's colour into it.
  Color dust = Color::clear();
  EXPECT_EQ(impact_surface_of(&wall_object, dust), ImpactSurface::Ground);
  EXPECT_GT(dust.r, dust.g) << "the dust takes the wall's colour";
  EXPECT_EQ(impact_surface_of(&barrel, dust), ImpactSurface::Metal);
  // A bullet can strike a body part instead of the root, so the head must count as flesh too.
  Transform* head = soldier.transform().find("Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(impact_surface_of(&head->game_object(), dust), ImpactSurface::Flesh);

  // The wall is centred at z 10 and 0.5 thick, which puts its near face at 9.75.
  show_bullet_impact(engine, &wall_object, {0, 1, 9.75f}, {0, 0, -1});
  EXPECT_EQ(BulletDecals::of(engine).count(), 1) << "a hole in the wall";
  show_bullet_impact(engine, &soldier, s.position + Vec3(0, 1.2f, 0), {0, 0, -1});
  show_bullet_impact(engine, &barrel, {3, 0.5f, 9.7f}, {0, 0, -1});
  EXPECT_EQ(BulletDecals::of(engine).count(), 1) << "none in people or in what can move or break";
  engine.step_frame();
  EXPECT_GT(alive(), 5) << "sparks, dust and blood";
}

TEST_F(BattleEffectsTest, EffectsNeverDrawFromTheEnginesRandomNumbers) {
  // Two runs of the same shots, one with every effect and one with none, leave the engine's
  // generator in the same state: a seeded mission plays out the same however it looks.
  const auto shoot = [&](bool effects) {
    Engine e(quiet());
    // Both runs start from the same seed, each in its own engine, so only the effects switch
    // differs between them.
    e.random().seed(99);
    WeaponCatalog weapons = shipped();
    Object& p = e.create_object("FpsPlayer");
    Object& cam = e.create_object("MainCamera", &p.transform());
    cam.set_tag("MainCamera");
    cam.add_component<Camera>();
    Object& target = e.create_object("wall");
    target.set_layer(kit_layers::Environment);
    target.transform().set_position({0, 0, 8});
    target.add_component<BoxCollider>().set_size({6, 6, 1});
    WeaponHolder& h = make_weapon_holder(e, cam.transform(), weapons);
    e.step_frame();
    e.advance(0.6);
    // Set before the first shot, once the holder has its weapons, so no shot is fired under the
    // other setting.
    for (Weapon* w : e.find_objects_of_type<Weapon>(true)) w->effects = effects;
    for (int i = 0; i < 5; ++i) {
      h.Fire();
      e.advance(0.3);
    }
    // The next number drawn stands for the generator's state: a single extra draw in one run would
    // shift the sequence and the two values would almost surely differ.
    return e.random().value();
  };
  EXPECT_EQ(shoot(true), shoot(false));
}

}  // namespace
}  // namespace ih::test
