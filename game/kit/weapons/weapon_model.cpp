#include "game/kit/weapons/weapon_model.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/player_settings.h"

namespace ih {

void WeaponModel::kick(float recoil_degrees) { kick_ = std::min(kick_ + recoil_degrees, 12.0f); }

void WeaponModel::set_hidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  for (MeshRenderer* mesh : game_object().get_components_in_children<MeshRenderer>(true)) {
    mesh->set_enabled(!hidden);
  }
}

void WeaponModel::start() { transform().set_local_position(rest_position); }

void WeaponModel::on_enable() {
  have_last_ = false;
  kick_ = 0.0f;
}

Vec3 WeaponModel::camera_position() const {
  if (const Transform* parent = transform().parent()) {
    if (const Camera* cam = parent->game_object().get_component_in_parent<Camera>()) {
      return cam->transform().position();
    }
  }
  return transform().position();
}

void WeaponModel::update() {
  const float dt = game_object().engine().time().delta_time();
  if (dt <= 0.0f) return;

  // The stride follows how fast the view moves over the ground, so the bob needs no link to
  // the player's mover.
  const Vec3 cam = camera_position();
  float speed = 0.0f;
  if (have_last_) {
    const Vec3 d = cam - last_camera_;
    speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
  }
  last_camera_ = cam;
  have_last_ = true;
  const float target_stride = std::clamp(speed / full_bob_speed, 0.0f, 1.3f);
  stride_ += (target_stride - stride_) * std::min(1.0f, dt * 8.0f);
  phase_ = std::fmod(phase_ + dt * bob_frequency * 6.2831853f * (0.5f + stride_), 6.2831853f * 4.0f);

  // Aiming steadies the weapon; with head bob off it holds still altogether.
  const float still = PlayerSettings::of(game_object().engine()).head_bob() ? 1.0f - 0.8f * aim_ : 0.0f;
  const Vec3 bob{std::sin(phase_) * bob_amount * stride_ * still,
                 -std::abs(std::cos(phase_)) * bob_amount * stride_ * still, 0.0f};
  kick_ *= std::exp(-kick_recovery * dt);
  const Vec3 recoil{0.0f, kick_ * 0.002f, -kick_ * 0.012f};
  transform().set_local_position(rest_position + (aim_position - rest_position) * aim_ + bob + recoil);
  transform().set_local_rotation(quat_from_euler({-kick_ * 1.5f, 0.0f, 0.0f}));
}

}  // namespace ih
