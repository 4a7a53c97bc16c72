/*
 * Each frame this rebuilds the model's local pose from the rest or aim pose plus a sum of small
 * motions, so no error builds up in the transform. Calls such as a shot or a melee strike only set
 * timers and amounts; the per-frame update lets them decay and turns them into offsets. The moving
 * parts are found by child name at start, so they must exist by then. The weapon is read from the
 * direct parent and the camera from the parent's ancestry. Becoming active clears the short-lived
 * motions and begins the draw from below.
 */
#include "game/kit/weapons/weapon_model.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/cosmetic_random.h"
#include "game/kit/weapons/weapon.h"
#include "game/state/player_settings.h"

namespace ih {

namespace {

constexpr float k_pi = 3.14159265f;

// Eases from 0 to 1 with no slope at either end; halfway between the bounds gives 0.5. The bounds
// must differ, since their difference is the divisor.
float smoothstep(float lo, float hi, float x) {
  const float t = std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// An angle in degrees folded into -180..180.
float signed_degrees(float degrees) {
  // 350 becomes 530, then 170, and ends as -10. fmod keeps the sign of its input, so a negative
  // remainder needs the extra turn: -190 gives -10, then 350, and ends as 170.
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

void show(Transform* part, bool shown) {
  if (!part) return;
  if (auto* mesh = part->game_object().get_component<MeshRenderer>()) mesh->set_enabled(shown);
}

}  // namespace

void WeaponModel::kick(float recoil_degrees) {
  // The cap bounds rapid fire: at 12 the model sits at most 0.144 back and tilts 18 degrees in
  // update().
  kick_ = std::min(kick_ + recoil_degrees, 12.0f);
  // Each shot throws the model a little differently.
  CosmeticRandom& r = CosmeticRandom::of(game_object().engine());
  kick_turn_ += Vec3(0, r.range(-0.35f, 0.35f), r.range(-0.6f, 0.6f)) * recoil_degrees;
  // Restarts the slide or pump stroke, even if the last one has not finished.
  cycle_ = 0.0f;
}

void WeaponModel::fired(float recoil_degrees) {
  kick(recoil_degrees);
  // A delay of 0 still counts as pending; the case then leaves in the next update with time
  // passing. A new shot restarts the countdown, so one case at most is pending.
  eject_in_ = leavings.eject_delay;
  if (muzzle_) {
    muzzle_smoke(game_object().engine(), muzzle_->position(), muzzle_->forward(), leavings.smoke);
  }
}

void WeaponModel::swing(float seconds) {
  // The floor keeps the division by swing_seconds_ in moving_parts() away from zero.
  swing_seconds_ = std::max(seconds, 0.05f);
  swing_left_ = swing_seconds_;
}

void WeaponModel::set_hidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // Showing the model enables the magazine too; if a reload is in its empty phase, moving_parts()
  // hides it again on its next pass.
  for (MeshRenderer* mesh : game_object().get_components_in_children<MeshRenderer>(true)) {
    mesh->set_enabled(!hidden);
  }
}

void WeaponModel::start() {
  transform().set_local_position(rest_position);
  magazine_ = transform().find("Magazine");
  port_ = transform().find("Ejection");
  muzzle_ = transform().find("Muzzle");
  cycling_ = transform().find("Slide");
  if (!cycling_) cycling_ = transform().find("Pump");
  // Home positions are taken before anything moves, because each frame places these parts relative
  // to them.
  if (magazine_) magazine_home_ = magazine_->local_position();
  if (cycling_) cycling_home_ = cycling_->local_position();
}

void WeaponModel::on_enable() {
  // Forgetting the last camera pose keeps the distance covered while this weapon was inactive from
  // being read as one frame's speed and turn.
  have_last_ = false;
  kick_ = 0.0f;
  kick_turn_ = Vec3(0);
  draw_ = 0.0f;
  swing_left_ = 0.0f;
  cycle_ = 1.0f;
  reload_dip_ = 0.0f;
  eject_in_ = -1.0f;
  lag_ = Vec2(0);
}

Weapon* WeaponModel::weapon() const {
  const Transform* parent = transform().parent();
  return parent ? parent->game_object().get_component<Weapon>() : nullptr;
}

Vec3 WeaponModel::camera_position() const {
  // The camera is used because the model's own position already contains the bob, which would feed
  // back into the measured speed. The own transform is only the fallback without a camera.
  if (const Transform* parent = transform().parent()) {
    if (const Camera* cam = parent->game_object().get_component_in_parent<Camera>()) {
      return cam->transform().position();
    }
  }
  return transform().position();
}

Quat WeaponModel::camera_rotation() const {
  if (const Transform* parent = transform().parent()) {
    if (const Camera* cam = parent->game_object().get_component_in_parent<Camera>()) {
      return cam->transform().rotation();
    }
  }
  return transform().rotation();
}

void WeaponModel::moving_parts(float dt, Vec3& offset, Vec3& euler) {
  const Weapon* w = weapon();

  // Drawn: it comes up from below the view, muzzle first.
  if (draw_ < 1.0f) {
    draw_ = std::min(1.0f, draw_ + dt / std::max(w ? w->draw_seconds : 0.3f, 0.05f));
    const float down = 1.0f - smoothstep(0.0f, 1.0f, draw_);
    offset.y -= 0.14f * down;
    euler.x += 28.0f * down;
  }

  // Reloading: the model rolls over and dips while the magazine drops out and a fresh one
  // goes in.
  const bool reloading = w && w->is_reloading();
  const float t = reloading ? w->reload_progress() : 1.0f;
  // The dip eases in over the first 18% of the reload and out over the last 18%; at 9% it is half
  // way.
  const float dip_goal = reloading ? smoothstep(0.0f, 0.18f, t) * (1.0f - smoothstep(0.82f, 1.0f, t)) : 0.0f;
  // Chasing the goal instead of taking it directly lets an interrupted reload ease back up. The
  // limit of 1 stops a long frame from overshooting.
  reload_dip_ += (dip_goal - reload_dip_) * std::min(1.0f, dt * 14.0f);
  offset += Vec3(-0.03f, -0.06f, -0.02f) * reload_dip_;
  euler += Vec3(-12.0f, 8.0f, 28.0f) * reload_dip_;
  if (magazine_) {
    Vec3 at = magazine_home_;
    // Starts from the hidden flag so that a reload behind a scope does not bring the magazine back
    // into view.
    bool shown = !hidden_;
    if (reloading) {
      // Up to 42% the old magazine falls by 0.22 (0.11 at 31%), until 55% none is shown, then the
      // new one rises from 0.16 below and is home at 78%.
      if (t < 0.42f) {
        at.y -= 0.22f * smoothstep(0.2f, 0.42f, t);
      } else if (t < 0.55f) {
        shown = false;
      } else {
        at.y -= 0.16f * (1.0f - smoothstep(0.55f, 0.78f, t));
      }
    }
    magazine_->set_local_position(at);
    show(magazine_, shown);
  }

  // A slide snaps back after a shot; a pump is worked back and forth.
  if (cycling_) {
    const bool pump = cycling_->game_object().name() == "Pump";
    // A slide's stroke takes about 0.11 s and a pump's about 0.56 s, of which the pump rests for
    // the first 30%. The sine below is 0 at both ends, so the part leaves home and returns to it.
    cycle_ = std::min(1.0f, cycle_ + dt * (pump ? 1.8f : 9.0f));
    const float travel = pump ? 0.07f : 0.028f;
    const float u = pump ? smoothstep(0.3f, 1.0f, cycle_) : cycle_;
    cycling_->set_local_position(cycling_home_ - Vec3(0, 0, travel * std::sin(k_pi * u)));
  }

  // A melee strike slashes across the view and back.
  if (swing_left_ > 0.0f) {
    swing_left_ = std::max(0.0f, swing_left_ - dt);
    const float u = 1.0f - swing_left_ / swing_seconds_;
    const float arc = std::sin(k_pi * u);
    offset += Vec3(-0.12f * std::sin(k_pi * u * 1.2f), 0.02f * arc, 0.12f * arc);
    // The yaw starts at 40 degrees, sweeps to -50 by 60% of the strike and returns to 0 at its
    // end.
    euler += Vec3(-18.0f * arc, 40.0f - 90.0f * smoothstep(0.1f, 0.6f, u) + 50.0f * smoothstep(0.6f, 1.0f, u),
                  -25.0f * arc);
  }
}

void WeaponModel::update() {
  const float dt = game_object().engine().time().delta_time();
  // With time stopped the pose is held, and the speed below is not divided by zero.
  if (dt <= 0.0f) return;
  clock_ += dt;

  // The stride follows how fast the view moves over the ground, so the bob needs no link to
  // the player's mover; the lag follows how fast it turns.
  const Vec3 cam = camera_position();
  const Quat turn = camera_rotation();
  float speed = 0.0f;
  Vec2 lag_goal{0, 0};
  if (have_last_) {
    const Vec3 d = cam - last_camera_;
    // Height is left out, so jumping or falling does not drive the bob.
    speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
    const Vec3 delta = euler_from_quat(glm::inverse(last_rotation_) * turn);
    // The minus signs make the model trail the turn. Folding matters because a small turn back may
    // come out near 360. A turn of 2 degrees in a frame aims for 0.7 degrees of lag.
    lag_goal = glm::clamp(Vec2(-signed_degrees(delta.y), -signed_degrees(delta.x)) * look_lag, Vec2(-max_look_lag),
                          Vec2(max_look_lag));
  }
  last_camera_ = cam;
  last_rotation_ = turn;
  have_last_ = true;
  lag_ += (lag_goal - lag_) * std::min(1.0f, dt * 10.0f);

  const float target_stride = std::clamp(speed / full_bob_speed, 0.0f, 1.3f);
  stride_ += (target_stride - stride_) * std::min(1.0f, dt * 8.0f);
  // Wrapping at four whole turns keeps sine and cosine continuous while the phase stays small.
  phase_ = std::fmod(phase_ + dt * bob_frequency * 6.2831853f * (0.5f + stride_), 6.2831853f * 4.0f);

  // Aiming steadies the weapon; with head bob off it holds still altogether.
  const float still = PlayerSettings::of(game_object().engine()).head_bob() ? 1.0f - 0.8f * aim_ : 0.0f;
  const Vec3 bob{std::sin(phase_) * bob_amount * stride_ * still,
                 -std::abs(std::cos(phase_)) * bob_amount * stride_ * still, 0.0f};
  // Breathing fades out as the stride grows, so it hands over to the bob.
  const float idle = (1.0f - 0.85f * aim_) * (1.0f - std::min(1.0f, stride_));
  const Vec3 breath{std::sin(clock_ * 0.9f) * sway_amount * idle, std::sin(clock_ * 1.8f) * sway_amount * 0.7f * idle,
                    0.0f};
  // Exponential decay settles at the same rate at any frame rate; at 14 per second a kick halves
  // in about 0.05 s.
  kick_ *= std::exp(-kick_recovery * dt);
  kick_turn_ *= std::exp(-kick_recovery * 0.8f * dt);
  const Vec3 recoil{0.0f, kick_ * 0.002f, -kick_ * 0.012f};

  if (eject_in_ >= 0.0f) {
    eject_in_ -= dt;
    // The countdown ends below zero, which also means none pending, so the case is thrown once.
    if (eject_in_ < 0.0f && port_) {
      eject_shell(game_object().engine(), leavings.shell, port_->position(), port_->right(), port_->up(),
                  port_->forward());
    }
  }

  Vec3 offset{0}, euler{0};
  moving_parts(dt, offset, euler);
  const Vec3 lag_shift{lag_.x * 0.0016f, lag_.y * 0.0012f, 0.0f};
  transform().set_local_position(rest_position + (aim_position - rest_position) * aim_ + bob + breath + recoil + offset +
                                 lag_shift * still);
  // The resting turn fades with aiming so that the barrel points straight ahead at full aim.
  const Vec3 angles = rest_euler * (1.0f - aim_) + euler + kick_turn_ +
                      Vec3(-kick_ * 1.5f + lag_.y * still, lag_.x * still, std::sin(phase_) * 1.5f * stride_ * still);
  transform().set_local_rotation(quat_from_euler(angles));
}

}  // namespace ih
