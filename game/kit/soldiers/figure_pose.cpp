#include "game/kit/soldiers/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ih {

namespace {

constexpr float k_pi = 3.14159265f;
constexpr float k_walk_speed = 1.8f;
constexpr float k_run_speed = 4.2f;
/// About how far a part's surface lies from its joint: what keeps a lying body above ground.
constexpr float k_part_radius = 0.08f;

float smoothstep(float lo, float hi, float x) {
  const float t = std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float mix(float a, float b, float t) { return a + (b - a) * t; }
Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

/// Length of one step at a speed: longer strides when running, shorter when crouched.
float step_length(float speed) { return std::min(0.26f + 0.15f * speed, 0.95f); }

Quat euler(float pitch, float yaw, float roll) { return quat_from_euler({pitch, yaw, roll}); }

/// A rifle pose: the grip's place and the rifle's rotation.
struct Hold {
  Vec3 grip;
  Quat rotation;
};

Hold mix(const Hold& a, const Hold& b, float t) {
  return {mix(a.grip, b.grip, t), glm::slerp(a.rotation, b.rotation, t)};
}

}  // namespace

float figure_stride_rate(float speed) {
  if (speed <= 0.0f) return 0.0f;
  return speed / (2.0f * step_length(speed));
}

Vec3 solve_limb(const Vec3& root, const Vec3& target, float upper, float lower, const Vec3& pole, Vec3& end) {
  Vec3 to = target - root;
  float distance = glm::length(to);
  const Vec3 dir = distance > 1e-5f ? to / distance : Vec3(0, -1, 0);
  // A limb cannot stretch past its length nor fold shut: the end stops as near as it gets.
  distance = std::clamp(distance, std::abs(upper - lower) + 1e-3f, upper + lower - 1e-3f);
  end = root + dir * distance;
  Vec3 bend = pole - dir * glm::dot(pole, dir);
  if (glm::length(bend) < 1e-5f) {
    bend = std::abs(dir.y) < 0.9f ? Vec3(0, 1, 0) - dir * dir.y : Vec3(0, 0, 1) - dir * dir.z;
  }
  bend = glm::normalize(bend);
  const float cos_a = std::clamp((upper * upper + distance * distance - lower * lower) / (2.0f * upper * distance),
                                 -1.0f, 1.0f);
  const float sin_a = std::sqrt(std::max(0.0f, 1.0f - cos_a * cos_a));
  return root + dir * (upper * cos_a) + bend * (upper * sin_a);
}

FigurePose pose_figure(const FigureAction& a, const FigureShape& s) {
  FigurePose p;
  const bool dead = a.death >= 0.0f;
  // Knees buckle the moment it dies; then the body topples about its feet.
  const float buckle = dead ? smoothstep(0.0f, 0.3f, a.death) : 0.0f;
  const float topple = dead ? std::clamp((a.death - 0.12f) / (k_figure_fall_seconds - 0.3f), 0.0f, 1.0f) : 0.0f;

  const float speed = dead ? 0.0f : a.speed;
  const float walking = smoothstep(0.1f, 0.7f, speed);
  const float running = smoothstep(k_walk_speed + 0.6f, k_run_speed - 0.4f, speed);
  const float pace = std::clamp(speed / k_run_speed, 0.0f, 1.2f);
  const float crouch = std::clamp(std::max(a.crouch, 0.55f * buckle), 0.0f, 1.0f);
  const float aim = dead ? 0.0f : std::clamp(a.aim, 0.0f, 1.0f);
  const float two_pi_phase = 2.0f * k_pi * a.gait_phase;
  const Vec3 heading(a.heading.x, 0.0f, a.heading.y);
  const Vec3 flinch(a.flinch.x, 0.0f, a.flinch.y);

  // ---- Legs: each foot plants, slides back under the body, then swings forward ---------
  const float stance = mix(0.62f, 0.38f, running);
  const float step = step_length(speed) * (1.0f - 0.45f * crouch);
  const float lift_height = (0.07f + 0.07f * pace) * (1.0f - 0.5f * crouch);
  Vec3 ankles[2];
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    float phase = a.gait_phase + (i == 0 ? 0.5f : 0.0f);
    phase -= std::floor(phase);
    float along, lift = 0.0f;
    if (phase < stance) {
      along = step * (0.5f - phase / stance);
    } else {
      const float u = (phase - stance) / (1.0f - stance);
      along = step * (-0.5f + smoothstep(0.0f, 1.0f, u));
      lift = lift_height * std::sin(k_pi * u);
    }
    // Crouched, the left foot is set forward and the right knee goes down behind it.
    const Vec3 kneel = i == 0 ? Vec3(-0.03f, 0.0f, 0.3f) : Vec3(0.02f, 0.04f, -0.32f);
    ankles[i] = Vec3(side * (s.hip_width + 0.02f), s.ankle, 0.0f) + heading * (along * walking) +
                Vec3(0, lift * walking, 0) + kneel * crouch;
  }

  // ---- Pelvis: bobs twice a stride, sways over the standing foot -------------------------
  const float bob = walking * (0.015f + 0.025f * pace) * std::cos(2.0f * two_pi_phase);
  const float sway = walking * 0.025f * std::sin(two_pi_phase) + (1.0f - walking) * 0.012f * std::sin(a.clock * 0.9f);
  p.hips = Vec3(sway, 0.0f, 0.0f) + flinch * 0.06f;
  const float flinch_drop = -0.04f * glm::length(a.flinch);
  const float twist = walking * 9.0f * std::sin(two_pi_phase);
  p.pelvis = euler(0.0f, twist, 0.0f);

  // ---- Chest: leans into a run and a crouch, breathes, rocks back with each shot ---------
  const float breath = std::sin(a.clock * 1.7f);
  const float lean = (3.0f * walking + 11.0f * running) * (1.0f - crouch) + s.crouch_lean * crouch + 1.0f * breath -
                     5.0f * a.recoil + 8.0f * aim;
  // Aiming blades the chest to the right, behind the rifle.
  const float turn = -0.6f * twist + 25.0f * aim;
  // The hips go back and up as the chest leans, so the head stays where its zone is: over the
  // feet, at its height (dropped by the crouch); a hit's flinch is the one thing that throws
  // the head about.
  const Vec3 leaned_neck = euler(lean, turn, 0.0f) * s.neck;
  const float head_height =
      s.hip_height + s.waist + s.neck.y - s.crouch_drop * crouch - 0.05f * running * (1.0f - crouch);
  p.hips.x -= leaned_neck.x - s.neck.x;
  p.hips.z -= leaned_neck.z - s.neck.z;
  p.hips.y = std::min(head_height + bob - s.waist - leaned_neck.y, s.hip_height + 0.02f) + flinch_drop;
  p.chest_rotation = euler(lean + 22.0f * a.flinch.y, turn, -16.0f * a.flinch.x);
  p.chest = p.hips + Vec3(0, s.waist, 0);

  // ---- Head: keeps the eyes on where the rifle points, snaps back when hit ---------------
  p.head = p.chest + p.chest_rotation * s.neck;
  p.head_rotation = euler(-aim * a.aim_pitch * 0.8f + 0.3f * lean + 25.0f * a.flinch.y, 8.0f * (1.0f - aim) * std::sin(a.clock * 0.23f),
                          -20.0f * a.flinch.x);

  // ---- Rifle: low and ready, across the chest on the run, at the shoulder to aim --------
  const Hold low{p.chest + p.chest_rotation * Vec3(0.12f, 0.2f, 0.2f), p.chest_rotation * euler(26.0f, -24.0f, 0.0f)};
  const Hold port{p.chest + p.chest_rotation * Vec3(0.1f, 0.24f, 0.24f),
                  p.chest_rotation * euler(-32.0f, -52.0f, -18.0f)};
  // Aimed, the butt sits in the shoulder pocket and the barrel points at the target whatever
  // the chest does.
  const Quat aimed_rotation = euler(-a.aim_pitch, 0.0f, 0.0f);
  const Vec3 pocket = p.chest + p.chest_rotation * Vec3(0.11f, s.shoulder.y - 0.01f, 0.1f);
  const Hold aimed{pocket - aimed_rotation * s.butt, aimed_rotation};
  Hold hold = mix(mix(low, port, running), aimed, aim);
  if (dead) hold.rotation = hold.rotation * euler(40.0f * buckle, 0.0f, 0.0f);  // it slips from the aim
  const Vec3 kick_back = hold.rotation * Vec3(0.0f, 0.012f, -0.06f);
  p.gun = hold.grip + kick_back * a.recoil + Vec3(0, 0.008f * bob / 0.04f, 0);
  p.gun_rotation = hold.rotation * euler(-7.0f * a.recoil, 0.0f, 0.0f);

  // ---- Arms: the right hand on the grip, the left on the handguard -----------------------
  const Vec3 hands[2] = {p.gun + p.gun_rotation * s.support_grip, p.gun};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    FigureLimb& arm = p.arms[i];
    arm.root = p.chest + p.chest_rotation * Vec3(side * s.shoulder.x, s.shoulder.y, s.shoulder.z);
    // Elbows hang down and out; the trigger arm's elbow lifts out to the side when aiming.
    const float trigger_arm = i == 1 ? aim : 0.0f;
    const Vec3 pole = p.chest_rotation * Vec3(side * (0.5f + 0.6f * trigger_arm), -1.0f + 0.5f * trigger_arm, -0.2f);
    arm.joint = solve_limb(arm.root, hands[i], s.upper_arm, s.forearm, pole, arm.end);
  }

  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    FigureLimb& leg = p.legs[i];
    leg.root = p.hips + p.pelvis * Vec3(side * s.hip_width, -0.03f, 0.0f);
    // Knees bend forward, a little outward.
    leg.joint = solve_limb(leg.root, ankles[i], s.thigh, s.shin, Vec3(side * 0.15f, 0.0f, 1.0f), leg.end);
    // The toes point along the body, dipping through the swing and flat when planted.
    const float toe = std::clamp((leg.end.y - s.ankle) * 180.0f, 0.0f, 25.0f);
    p.feet[i] = euler(toe + (i == 1 ? 40.0f * crouch : 0.0f), 0.5f * twist, 0.0f);
  }

  // ---- Death: topples about its feet, away from the shot, and rests on the ground --------
  if (dead) {
    const Vec3 fall = glm::length(a.fall) > 1e-4f ? glm::normalize(Vec3(a.fall.x, 0.0f, a.fall.y)) : Vec3(0, 0, -1);
    const float eased = topple * topple;
    // A small bounce as it lands.
    const float settle = topple > 0.8f && topple < 1.0f ? std::sin((topple - 0.8f) * 5.0f * k_pi) * 6.0f : 0.0f;
    const float angle = 88.0f * eased - settle;
    p.body_rotation = glm::angleAxis(glm::radians(angle), glm::normalize(glm::cross(Vec3(0, 1, 0), fall)));
    // Lying, no part of it sinks into the ground: the body is lifted by what would.
    float lowest = 0.0f;
    for (const Vec3& j : {p.hips, p.chest, p.head, p.gun, p.arms[0].joint, p.arms[1].joint, p.arms[0].end,
                          p.arms[1].end, p.legs[0].joint, p.legs[1].joint}) {
      lowest = std::min(lowest, (p.body_rotation * j).y - k_part_radius);
    }
    p.body_offset = Vec3(0, -lowest, 0);
  }
  return p;
}

}  // namespace ih
