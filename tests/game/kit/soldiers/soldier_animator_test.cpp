/*
 * Tests the soldier's figure on two levels. The pose tests hand a FigureAction and the default
 * shape straight to pose_figure and measure the joints it returns, with no engine or soldier
 * involved. The animator tests then take a live soldier with its brain off, move it, make it
 * crouch, shoot or take hits, step frames and read back the action, state or model transform. The
 * head is checked on both levels, because the drawn head and the zone that receives head shots are
 * separate things that must stay together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/soldiers/figure_pose.h"
#include "game/kit/soldiers/soldier_animator.h"
#include "soldier_fixture.h"

namespace ih::test {
namespace {

// The same shape builds the poses and supplies the expected ankle height, grip and crouch drop, so
// changed proportions move both sides of those checks.
const FigureShape k_shape;

/// A point of the pose where the viewer sees it: through the whole body's topple.
Vec3 seen(const FigurePose& p, const Vec3& joint) { return p.body_rotation * joint + p.body_offset; }

TEST(FigurePoseTest, StandingTheFeetAreOnTheGroundAndTheHandsOnTheRifle) {
  for (const float aim : {0.0f, 1.0f}) {
    SCOPED_TRACE(aim);
    FigureAction a;
    a.aim = aim;
    const FigurePose p = pose_figure(a, k_shape);
    for (const FigureLimb& leg : p.legs) {
      // A leg's end is the ankle, so a foot flat on the ground has its end at ankle height and not
      // at zero.
      EXPECT_NEAR(leg.end.y, k_shape.ankle, 0.01f);
      EXPECT_GT(leg.joint.z, leg.root.z - 0.01f) << "knees bend forward, not back";
    }
    EXPECT_NEAR(glm::distance(p.arms[1].end, p.gun), 0.0f, 0.01f) << "the trigger hand holds the grip";
    // The support grip is an offset in the rifle's own frame. It has to be turned with the rifle
    // before the rifle's position is added, or it would match in one orientation alone.
    EXPECT_NEAR(glm::distance(p.arms[0].end, p.gun + p.gun_rotation * k_shape.support_grip), 0.0f, 0.01f)
        << "the other hand holds the handguard";
  }
}

TEST(FigurePoseTest, TheLimbSolverKeepsItsLengthsAndStopsShortOfWhatItCannotReach) {
  Vec3 end;
  // The target is about 0.73 away and the two parts together reach 0.9, so the limb must bend. The
  // middle of the straight line lies at z = 0.1; a knee beyond 0.2 shows that it bends to the
  // pole's side.
  const Vec3 knee = solve_limb({0, 1, 0}, {0, 0.3f, 0.2f}, 0.45f, 0.45f, {0, 0, 1}, end);
  EXPECT_NEAR(glm::distance({0, 1, 0}, knee), 0.45f, 1e-4f);
  EXPECT_NEAR(glm::distance(knee, end), 0.45f, 1e-4f);
  EXPECT_GT(knee.z, 0.2f) << "bent towards the pole";
  // The target is 6 below the root, far past the reach of 0.9. The end must stop near y = 1 - 0.9
  // = 0.1, with a small tolerance that lets the solver stay just short of full stretch.
  solve_limb({0, 1, 0}, {0, -5, 0}, 0.45f, 0.45f, {0, 0, 1}, end);
  EXPECT_NEAR(end.y, 1.0f - 0.9f, 2e-3f) << "out of reach: the limb stretches straight towards it";
}

TEST(FigurePoseTest, WalkingEachFootPlantsInTurnAndLifts) {
  FigureAction a;
  a.speed = 1.8f;
  float highest[2] = {0, 0};
  int both_up = 0;
  for (int i = 0; i < 40; ++i) {
    // Forty even steps cover one whole gait cycle. A foot counts as lifted from 1 cm above its
    // ankle height, so rounding in a planted foot is not taken for a step.
    a.gait_phase = static_cast<float>(i) / 40.0f;
    const FigurePose p = pose_figure(a, k_shape);
    bool up[2];
    for (int f = 0; f < 2; ++f) {
      highest[f] = std::max(highest[f], p.legs[f].end.y);
      up[f] = p.legs[f].end.y > k_shape.ankle + 0.01f;
    }
    if (up[0] && up[1]) ++both_up;
  }
  EXPECT_GT(highest[0], k_shape.ankle + 0.05f);
  EXPECT_GT(highest[1], k_shape.ankle + 0.05f);
  EXPECT_EQ(both_up, 0) << "a walk always has a foot on the ground";
}

TEST(FigurePoseTest, TheVisibleHeadStaysInTheHeadZoneStandingCrouchedAndOnTheMove) {
  // The zone stands at the head's height and drops by the crouch drop; the figure's head
  // must be found there, or shots at what the player sees would miss.
  constexpr float zone_standing = 1.62f;  // as a soldier is built
  const float crouch_drop = k_shape.crouch_drop;
  for (const float crouch : {0.0f, 1.0f}) {
    for (const float speed : {0.0f, 1.8f, 4.2f}) {
      for (const float aim : {0.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "crouch " << crouch << " speed " << speed << " aim " << aim);
        FigureAction a;
        a.crouch = crouch;
        a.speed = speed;
        a.aim = aim;
        a.gait_phase = 0.3f;
        const Vec3 zone{0, zone_standing - crouch * crouch_drop, 0};
        // Compares the head alone, before any topple, with a zone that only goes up and down. The
        // 13 cm allowance has to take in the lean of running and aiming as well as the crouch.
        EXPECT_LT(glm::distance(pose_figure(a, k_shape).head, zone), 0.13f);
      }
    }
  }
}

TEST(FigurePoseTest, AimedTheRiflePointsAtTheTargetsHeight) {
  for (const float pitch : {-30.0f, 0.0f, 25.0f}) {
    FigureAction a;
    a.aim = 1.0f;
    a.aim_pitch = pitch;
    const Vec3 barrel = pose_figure(a, k_shape).gun_rotation * Vec3(0, 0, 1);
    // The barrel is the rifle's +Z as a unit vector, so its height is the sine of its pitch: about
    // 0.42 for 25 degrees.
    EXPECT_NEAR(glm::degrees(std::asin(barrel.y)), pitch, 1.0f);
  }
  FigureAction kicked;
  kicked.aim = 1.0f;
  kicked.recoil = 1.0f;
  const FigurePose calm = pose_figure(FigureAction{.aim = 1.0f}, k_shape);
  const FigurePose shot = pose_figure(kicked, k_shape);
  EXPECT_GT((shot.gun_rotation * Vec3(0, 0, 1)).y, (calm.gun_rotation * Vec3(0, 0, 1)).y) << "the muzzle climbs";
}

TEST(FigurePoseTest, DeadTheBodyLiesAlongItsFallAndNotUnderTheGround) {
  FigureAction a;
  // A moment past the end of the fall, so the finished pose is measured and not one halfway down.
  a.death = k_figure_fall_seconds + 0.1f;
  a.fall = {1, 0};  // shot from its left: it falls to its right
  const FigurePose p = pose_figure(a, k_shape);
  const Vec3 up = p.body_rotation * Vec3(0, 1, 0);
  EXPECT_GT(up.x, 0.95f) << "lying towards its fall";
  // The joints are given before the topple, where the head is still upright. Passing them through
  // the body's rotation and offset gives the place where it lies.
  EXPECT_GT(seen(p, p.head).x, 1.3f);
  EXPECT_LT(seen(p, p.head).y, 0.5f) << "on the ground, propped at most by a shoulder";
  for (const Vec3& joint : {p.hips, p.chest, p.head, p.legs[0].joint, p.arms[1].joint}) {
    EXPECT_GT(seen(p, joint).y, -0.05f);
  }
}

class SoldierAnimatorTest : public SoldierTest {
 protected:
  static SoldierAnimator& figure(Soldier& s) { return *s.get_component<SoldierAnimator>(); }
  /// A soldier with its brain off, so the test alone moves it.
  Soldier& actor(const Vec3& feet, float yaw = 0.0f) {
    Soldier& s = enemy(feet, yaw);
    ai(s).set_enabled(false);
    return s;
  }
  /// Walks `s` along +Z at `speed` for `seconds`.
  void walk(Soldier& s, float speed, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      // The soldier is moved in steps of speed / 60, 3 cm at 1.8 m/s, with a frame after each. The
      // animator is told no speed, so it has to get it from this movement.
      s.transform().set_position(s.transform().position() + Vec3(0, 0, speed / 60.0f));
      engine.step_frame();
    }
  }
};

TEST_F(SoldierAnimatorTest, TheFigureShowsWhatTheSoldierDoes) {
  Soldier& s = actor({0, 0, 0});
  run(0.3);
  EXPECT_EQ(figure(s).action(), SoldierAnimator::Action::Idle);
  walk(s, 1.8f, 0.6);
  EXPECT_EQ(figure(s).action(), SoldierAnimator::Action::Walk);
  walk(s, 4.5f, 0.6);
  EXPECT_EQ(figure(s).action(), SoldierAnimator::Action::Run);
  run(0.6);
  s.AmAttacking = true;
  run(0.6);
  EXPECT_EQ(figure(s).action(), SoldierAnimator::Action::Aim);
  // AmAttacking is still set here, so the check also fixes the precedence: a crouched soldier
  // shows Crouch even while attacking.
  s.set_crouched(true);
  run(0.6);
  EXPECT_EQ(figure(s).action(), SoldierAnimator::Action::Crouch);
}

TEST_F(SoldierAnimatorTest, ShotsKickTheRifleAndHitsFlinchTheBodyAwayFromTheShot) {
  Soldier& s = actor({0, 0, 0});
  player({0, 0, 20});
  run(0.2);
  attack(s).fire({0, 1.2f, 20}, 1.0f);
  engine.step_frame();
  EXPECT_GT(figure(s).state().recoil, 0.5f);
  run(1.0);
  EXPECT_LT(figure(s).state().recoil, 0.05f) << "and it settles";

  DamageInfo hit;
  hit.amount = 10;
  hit.origin = {0, 1.2f, 10};  // in front of it
  hit.point = s.chest_position();
  s.take_damage(hit);
  engine.step_frame();
  // The flinch is a ground direction whose second part runs along Z. The shot comes from +Z, so
  // the push away from it is negative.
  EXPECT_LT(figure(s).state().flinch.y, -0.3f) << "a hit from the front pushes it back";
}

TEST_F(SoldierAnimatorTest, TheHeadZoneOnlyMovesWithTheCrouchWhateverTheFigureDoes) {
  Soldier& s = actor({0, 0, 0});
  const Vec3 standing = s.head->transform().local_position();
  walk(s, 4.2f, 0.5);
  // Exact equality is meant: any sway passed on from the running figure, however small, would move
  // the zone. The crouch check that follows steps no frame, so the zone must drop at once.
  EXPECT_EQ(s.head->transform().local_position(), standing) << "running does not shake the zone";
  s.set_crouched(true);
  EXPECT_NEAR(s.head->transform().local_position().y, standing.y - s.crouch_drop, 1e-5f);
}

TEST_F(SoldierAnimatorTest, KilledItTopplesAwayFromTheKillingShotAndLiesStill) {
  Soldier& s = actor({0, 0, 0});
  run(0.2);
  DamageInfo hit;
  hit.amount = 500;
  hit.origin = {0, 1.2f, -10};  // from behind it
  hit.point = s.chest_position();
  s.take_damage(hit);
  run(1.5);
  EXPECT_EQ(figure(s).action(), SoldierAnimator::Action::Dead);
  const Vec3 up = s.model->transform().rotation() * Vec3(0, 1, 0);
  EXPECT_GT(up.z, 0.9f) << "shot in the back, it falls on its face";
  // Kept after the topple has had 1.5 seconds to end. The same rotation a second later shows that
  // nothing goes on turning the body.
  const Quat lying = s.model->transform().local_rotation();
  run(1.0);
  EXPECT_EQ(s.model->transform().local_rotation(), lying);
}

}  // namespace
}  // namespace ih::test
