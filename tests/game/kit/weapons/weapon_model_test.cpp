// The first-person model's motions: it rises into view when drawn, kicks back and up on a
// shot and settles, bobs with the stride far more than it breathes at rest, dips and swaps
// its magazine through a reload, throws out a spent case after a shot (later for a pump or a
// bolt) and slashes for a melee strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/particle.h"
#include "game/kit/effects/tracer.h"
#include "game/kit/weapons/weapon_model.h"
#include "game/kit/weapons/weapons_fixture.h"

namespace ih::test {
namespace {

// Poses are read as local transforms under the camera, so the player's own movement does not enter
// the measurements.
class WeaponModelTest : public WeaponsTest {
 protected:
  WeaponModel& model() { return *current().model; }
  // Looks the child up by name on each call and dereferences the result at once, so the equipped
  // model must have a child called "Magazine".
  Transform& magazine() { return *model().transform().find("Magazine"); }
  bool magazine_shown() { return magazine().game_object().get_component<MeshRenderer>()->enabled(); }
  // Adds each comparison as 0 or 1, so only Piece particles that exist at this moment count. Tests
  // that fire more than once compare against an earlier count.
  int cases() {
    int n = 0;
    for (const Particle* p : engine.find_objects_of_type<Particle>()) n += p->shape == Particle::Shape::Piece;
    return n;
  }
  /// How far the model strays from where it is on average over `seconds`, while the player
  /// moves at `speed` m/s along +Z.
  float spread_of_model(float seconds, float speed) {
    std::vector<Vec3> seen;
    // The player is moved before the frame is stepped, so the model sees that frame's stride when
    // it updates. At speed 0 the same loop measures the idle motion.
    for (float t = 0; t < seconds; t += engine.time().delta_time()) {
      Vec3 at = player->transform().position();
      at.z += speed * engine.time().delta_time();
      player->transform().set_position(at);
      engine.step_frame();
      seen.push_back(model().transform().local_position());
    }
    Vec3 mean(0);
    // The spread is the largest distance from the mean, not the full travel: samples at y 0.00 and
    // 0.02 have mean 0.01 and give 0.01.
    for (const Vec3& p : seen) mean += p / static_cast<float>(seen.size());
    float most = 0;
    for (const Vec3& p : seen) most = std::max(most, glm::distance(p, mean));
    return most;
  }
  // Returns before the draw is over; callers run 1.5 s before they fire.
  void equip(int slot) {
    holder->give_weapon(slot);
    holder->WeaponButtonPressed(slot);
  }
};

TEST_F(WeaponModelTest, DrawnTheModelRisesIntoViewFromBelow) {
  make_holder();
  // start_and_draw() is avoided here because its extra 0.6 s would carry the model through much of
  // the rise this test wants to catch.
  engine.step_frame();
  engine.step_frame();
  const float rest = model().rest_position.y;
  EXPECT_LT(model().transform().local_position().y, rest - 0.05f) << "just drawn, it is still low";
  run(1.0);
  EXPECT_NEAR(model().transform().local_position().y, rest, 0.01f);
}

TEST_F(WeaponModelTest, AShotKicksTheModelBackAndUpAndItSettles) {
  make_holder();
  start_and_draw();
  const Vec3 rest = model().transform().local_position();
  // Turns the forward axis by the model's rotation and takes its height, so a larger value means
  // muzzle up whichever sign the pitch angle uses.
  const auto muzzle_rise = [&] { return (model().transform().local_rotation() * Vec3(0, 0, 1)).y; };
  const float level = muzzle_rise();
  ASSERT_TRUE(current().Fire());
  engine.step_frame();
  EXPECT_GT(model().kick_amount(), 0.5f);
  EXPECT_LT(model().transform().local_position().z, rest.z - 0.005f) << "pushed back towards the eye";
  EXPECT_GT(muzzle_rise(), level + 0.01f) << "muzzle up";
  run(1.0);
  EXPECT_LT(model().kick_amount(), 0.01f);
  EXPECT_LT(glm::distance(model().transform().local_position(), rest), 0.01f) << "back where it rests";
}

TEST_F(WeaponModelTest, WalkingBobsTheModelFarMoreThanItBreathesAtRest) {
  make_holder();
  start_and_draw();
  const float breathing = spread_of_model(3.0f, 0.0f);
  EXPECT_GT(breathing, 0.0005f) << "it is never quite still";
  // The result is dropped on purpose: half a second of walking keeps the change from rest to
  // stride out of the measurement that follows.
  spread_of_model(0.5f, 5.0f);  // into the stride
  const float walking = spread_of_model(3.0f, 5.0f);
  EXPECT_GT(walking, breathing * 3.0f);
}

TEST_F(WeaponModelTest, EveryGunFlashesLightsTheWorldAndThrowsATracerOnAShotAndTheFlashGoesAtOnce) {
  make_holder();
  start_and_draw();
  for (int slot = 1; slot <= catalog.count(); ++slot) {
    Weapon* w = holder->weapon_in_slot(slot);
    ASSERT_NE(w, nullptr);
    if (w->stats.kind == WeaponKind::Grenade || w->stats.kind == WeaponKind::Melee) continue;
    SCOPED_TRACE(w->stats.name);
    equip(slot);
    run(1.5);
    Object* flash = w->muzzle_flash.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->active_self());
    // Tracers from earlier guns may still exist, so the shot is judged by the difference of one.
    const size_t tracers = engine.find_objects_of_type<Tracer>().size();
    ASSERT_TRUE(current().Fire());
    EXPECT_TRUE(flash->active_self());
    const std::vector<Light*> lit = Light::point_lights(engine);
    ASSERT_EQ(lit.size(), 1u) << "the flash lights what is near it";
    EXPECT_EQ(lit[0]->game_object().layer(), 0) << "the world, not only the gun";
    EXPECT_GT(lit[0]->transform().position().z, flash->transform().position().z) << "ahead of the muzzle";
    EXPECT_EQ(engine.find_objects_of_type<Tracer>().size(), tracers + 1) << "one a shot, pellets or not";
    run(0.2);
    EXPECT_FALSE(flash->active_self()) << "a flash, not a light left on";
    EXPECT_TRUE(Light::point_lights(engine).empty());
  }
}

TEST_F(WeaponModelTest, AReloadDipsTheModelAndSwapsItsMagazine) {
  make_holder();
  start_and_draw();
  const Vec3 home = magazine().local_position();
  current().bullets_in_clip = 1;
  current().Reload();
  ASSERT_TRUE(current().is_reloading());
  const float seconds = current().stats.reload_seconds;
  // The waits add up to 35%, 50% and 110% of the reload plus half a second. For a 2 s reload the
  // checks fall at 0.7, 1.0 and 2.7 s.
  run(seconds * 0.35);
  EXPECT_GT(model().reload_dip(), 0.5f);
  EXPECT_LT(magazine().local_position().y, home.y - 0.05f) << "the old magazine drops out";
  run(seconds * 0.15);
  EXPECT_FALSE(magazine_shown()) << "for a moment there is none";
  run(seconds * 0.6 + 0.5);
  EXPECT_FALSE(current().is_reloading());
  EXPECT_TRUE(magazine_shown());
  // Exact equality, not nearness: the magazine must be put back on its starting position, or small
  // errors could build up over reloads.
  EXPECT_EQ(magazine().local_position(), home) << "the fresh one is home";
  EXPECT_LT(model().reload_dip(), 0.05f);
}

TEST_F(WeaponModelTest, ACaseFliesOutAfterEachShotOnceThePumpIsWorked) {
  make_holder();
  start_and_draw();
  ASSERT_TRUE(current().Fire());
  engine.step_frame();
  EXPECT_EQ(cases(), 1) << "the pistol throws its case at once";
  // Slots count from 1, so 0 can stand for "no shotgun found".
  int shotgun = 0;
  for (int slot = 1; slot <= catalog.count(); ++slot) {
    if (const Weapon* w = holder->weapon_in_slot(slot); w && w->stats.kind == WeaponKind::Shotgun) shotgun = slot;
  }
  ASSERT_GT(shotgun, 0);
  equip(shotgun);
  run(1.5);
  // Counted afresh after the draw, since the pistol's case may or may not still exist.
  const int before = cases();
  ASSERT_TRUE(current().Fire());
  run(0.1);
  EXPECT_EQ(cases(), before) << "not before the pump is worked";
  run(0.5);
  EXPECT_EQ(cases(), before + 1);
}

TEST_F(WeaponModelTest, AMeleeStrikeSwingsTheModelAcrossAndBack) {
  make_holder();
  start_and_draw();
  const Quat rest = model().transform().local_rotation();
  current().Melee();
  run(current().melee_seconds * 0.4);
  // The dot of two unit quaternions is the cosine of half the angle between them, so 0.99 means a
  // turn of about 16 degrees.
  EXPECT_LT(glm::dot(rest, model().transform().local_rotation()), 0.99f) << "turned in the swing";
  run(current().melee_seconds + 0.5);
  // The absolute value is needed because q and -q are the same rotation. Above 0.9999 the model is
  // within about 1.6 degrees of rest.
  EXPECT_GT(std::abs(glm::dot(rest, model().transform().local_rotation())), 0.9999f);
}

}  // namespace
}  // namespace ih::test
