/*
 * Checks blasts from the bare damage formula up to a chain of barrels. The formula is pinned on
 * its own first; the fixture tests then set off real blasts through a timed grenade, the grenade
 * weapon, a direct explode call and damaged barrels. The outcome is read from HitRecorder targets,
 * a body's velocity and which objects still exist. What blows up removes itself, so a Ref taken
 * beforehand tells whether it is gone.
 */
#include "engine/physics/rigidbody.h"
#include "game/kit/weapons/explosion.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "game/kit/weapons/thrown_grenade.h"
#include "weapons_fixture.h"

namespace ih::test {
namespace {

class ExplosionTest : public WeaponsTest {
 protected:
  // The slab is 1 m thick and centred at -0.5, so its top is y = 0, the height that resting and
  // landing grenades are measured against.
  void SetUp() override { wall({0, -0.5f, 0}, {80, 1, 80}, kit_layers::Environment, "floor"); }

};

TEST(BlastDamage, FallsOffFromFullAtTheCentreToAFifthAtTheEdge) {
  struct Case {
    float distance, expected;
  };
  // The reach itself still counts: 5 m gives a fifth of 100, while 5.01 m gives nothing. The
  // points between lie on a straight line, 100 - 80 * 2.5 / 5 = 60.
  for (const Case c : {Case{0, 100}, Case{2.5f, 60}, Case{5, 20}, Case{5.01f, 0}, Case{50, 0}}) {
    EXPECT_FLOAT_EQ(kit::blast_damage_at(100, 5, c.distance), c.expected) << "at " << c.distance;
  }
  EXPECT_FLOAT_EQ(kit::blast_damage_at(100, 0, 0), 0) << "a blast with no reach hurts no one";
}

TEST_F(ExplosionTest, AGrenadeExplodesAfterItsFuseAndHurtsEachTargetInReachOnce) {
  HitRecorder& near_enemy = target({3, 0, 0});   // two zones in reach
  HitRecorder& far_enemy = target({9, 0, 0});    // nearest face 8.4 m away
  ThrownGrenade& grenade = ThrownGrenade::spawn(engine, {0, 0.5f, 0}, {0, 0, 0});
  grenade.fuse_seconds = 1.0f;
  grenade.blast_radius = 5.0f;
  grenade.blast_damage = 100.0f;
  grenade.from_player = true;
  grenade.weapon_number = 6;
  // Taken while the grenade still exists. After the blast the plain reference must not be used,
  // and only this Ref can be asked whether the object is gone.
  Ref<Object> grenade_object(grenade.game_object());

  run(0.9);
  EXPECT_TRUE(near_enemy.hits.empty()) << "not before the fuse";
  EXPECT_TRUE(grenade.at_rest()) << "it dropped onto the floor";
  EXPECT_NEAR(grenade.transform().position().y, grenade.radius, 0.02f);

  // 0.9 + 0.3 = 1.2 s in all, which is past the 1.0 s fuse.
  run(0.3);
  ASSERT_EQ(near_enemy.hits.size(), 1u);
  const DamageInfo& hit = near_enemy.hits[0];
  EXPECT_TRUE(hit.explosion);
  EXPECT_TRUE(hit.from_player);
  EXPECT_EQ(hit.weapon_number, 6);
  EXPECT_FALSE(hit.head_shot) << "a blast is not a head shot";
  // The line through the falloff cases gives 100 - 80 * 2.4 / 5 = 61.6 here. Measuring to the
  // target's origin at 3 m would give 52.
  EXPECT_FLOAT_EQ(hit.amount, kit::blast_damage_at(100, 5, 2.4f)) << "by the nearest face, 2.4 m";
  EXPECT_TRUE(far_enemy.hits.empty());
  EXPECT_FALSE(grenade_object) << "the grenade is gone";
  EXPECT_NE(engine.find_object_of_type<Explosion>(), nullptr) << "the blast is shown";
  run(1.5);
  EXPECT_EQ(engine.find_object_of_type<Explosion>(), nullptr) << "and removes itself";
}

TEST_F(ExplosionTest, TheGrenadeWeaponThrowsAnArcThatBouncesAndLands) {
  make_holder();
  holder->give_weapon(6);
  start_and_draw();
  holder->WeaponButtonPressed(6);
  run(0.6);
  Weapon& grenades = current();
  ASSERT_TRUE(grenades.IsGernade);
  // Read before the throw, because the next grenade is taken from this reserve: the clip goes 1,
  // 0, 1 and the reserve drops by one.
  const int carried = grenades.ammo;
  ASSERT_TRUE(grenades.Fire());
  ThrownGrenade* thrown = engine.find_object_of_type<ThrownGrenade>();
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(grenades.bullets_in_clip, 0);
  run(0.5);
  EXPECT_GT(thrown->transform().position().y, 1.6f) << "thrown up and out";
  // The checks below use the raw pointer 0.5 + 1.6 = 2.1 s after the throw, so the weapon's fuse
  // has to be longer than that.
  run(1.6);
  EXPECT_GT(thrown->bounces(), 0);
  EXPECT_GT(thrown->transform().position().z, 8.0f);
  EXPECT_GE(thrown->transform().position().y, 0.0f) << "never through the floor";
  EXPECT_EQ(grenades.bullets_in_clip, 1) << "the next grenade is in hand";
  EXPECT_EQ(grenades.ammo, carried - 1);
}

TEST_F(ExplosionTest, ABlastPushesLooseBodiesAway) {
  Object& crate = wall({2, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0, "crate");
  auto& body = crate.add_component<Rigidbody>();
  engine.step_frame();
  kit::explode(engine, {0, 0.3f, 0}, 5, 50);
  run(0.1);
  // The blast is at x = 0 and the crate at x = 2, so away from it means positive x.
  EXPECT_GT(body.velocity().x, 0.5f);
}

TEST_F(ExplosionTest, BarrelsBlowUpByTheirDamageCallAndSetEachOtherOff) {
  Object& first = make_explosive_barrel(engine, {0, 0, 0});
  Object& second = make_explosive_barrel(engine, {4, 0, 0});
  // Equally far from both barrels, sqrt(2 * 2 + 3 * 3) = 3.6 m, so each blast reaches it and the
  // final count is two hits.
  HitRecorder& enemy = target({2, 0, 3});
  Ref<Object> first_ref(first), second_ref(second);
  engine.step_frame();

  EXPECT_EQ(first.send_message("ApplyDamage", 10.0f), 1);
  EXPECT_TRUE(enemy.hits.empty()) << "a scratch";
  EXPECT_EQ(first.send_message("ApplyDamage", 5000.0f), 1);
  // The hit is already recorded when send_message returns, with no frame in between; the barrel's
  // removal is looked at only after the next frame.
  ASSERT_EQ(enemy.hits.size(), 1u);
  EXPECT_TRUE(enemy.hits[0].explosion);
  engine.step_frame();
  EXPECT_FALSE(first_ref);
  EXPECT_TRUE(second_ref) << "the neighbour goes a moment later";
  run(0.3);
  EXPECT_FALSE(second_ref);
  EXPECT_EQ(enemy.hits.size(), 2u);
}

TEST_F(ExplosionTest, ABarrelShotByThePlayerCreditsHimWithTheBlast) {
  make_holder();
  Object& barrel = make_explosive_barrel(engine, {0, 1.0f, 8});  // the aim line crosses it
  // Standing 2 m beside the aim line keeps it clear of the bullets, so its first hit comes from
  // the barrel.
  HitRecorder& enemy = target({2, 0, 8});
  Ref<Object> barrel_ref(barrel);
  start_and_draw();
  // The number of shots a barrel withstands is left open: the Ref ends the loop when it is gone,
  // and ten pulls are the limit.
  for (int i = 0; i < 10 && barrel_ref; ++i) {
    current().Fire();
    run(0.3);
  }
  ASSERT_FALSE(barrel_ref);
  ASSERT_FALSE(enemy.hits.empty());
  EXPECT_TRUE(enemy.hits[0].from_player);
  EXPECT_EQ(enemy.hits[0].weapon_number, 1);
  EXPECT_EQ(enemy.hits[0].attacker.get(), player);
}

}  // namespace
}  // namespace ih::test
