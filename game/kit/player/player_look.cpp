/*
 * Turns the frame's look input into yaw on the body and pitch on the pivot. update() takes the
 * intent from PlayerInput, and turn() scales it by degrees_per_look_unit() and adds it to the
 * angles read back from the transforms. Recoil goes through the same setters, so the pitch limits
 * hold for both.
 */
#include "game/kit/player/player_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/kit/player/player_input.h"
#include "game/mission/GameManager.h"
#include "game/state/player_settings.h"

namespace ih {

namespace {
/// Angle folded into -180..180.
float signed_degrees(float degrees) {
  // An angle of 350 becomes -10. Without this, a view slightly above level could read as 350 and
  // be clamped to the lower limit.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180.0f) degrees -= 360.0f;
  if (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}
}  // namespace

float PlayerLook::look_speed() { return 2.0f * GameManager::SensitivityNew; }

void PlayerLook::awake() {
  // References already assigned are kept. If no camera is found the pivot stays empty: pitch()
  // then reads 0 and set_pitch() does nothing.
  if (!body) body = &transform().root().game_object();
  if (!pivot) {
    if (Camera* cam = game_object().get_component_in_children<Camera>(true)) pivot = &cam->game_object();
  }
}

Object* PlayerLook::body_object() const { return body.get(); }
Object* PlayerLook::pivot_object() const { return pivot.get(); }

// Looking around needs the mouse; menus and the death replay give it back.
void PlayerLook::on_enable() { game_object().engine().input().set_cursor_locked(true); }
void PlayerLook::on_disable() { game_object().engine().input().set_cursor_locked(false); }

void PlayerLook::update() {
  // A frozen game (the start panel, pause) does not turn.
  if (game_object().engine().time().time_scale() <= 0.0f) return;
  PlayerInput* input = get_component<PlayerInput>();
  if (!input) return;
  invert_y = PlayerSettings::of(game_object().engine()).invert_look();
  turn(input->intent().look);
}

float PlayerLook::degrees_per_look_unit() const {
  float scale = look_speed() * degrees_per_unit;
  // Aiming down the sights turns at the player's own zoom sensitivity.
  if (const PlayerInput* input = get_component<PlayerInput>(); input && input->intent_so_far().aim) {
    scale *= PlayerSettings::of(game_object().engine()).zoom_sensitivity();
  }
  if (Object* p = pivot_object()) {
    if (const Camera* cam = p->get_component<Camera>(); cam && reference_fov > 0) {
      // A view of 30 degrees against a reference of 60 halves the turn. A wider view never speeds
      // it up, and the lower limit keeps a little turning at any zoom.
      scale *= std::clamp(cam->field_of_view / reference_fov, 0.05f, 1.0f);
    }
  }
  return scale;
}

void PlayerLook::turn(Vec2 look_units) {
  const float scale = degrees_per_look_unit();
  if (look_units.x != 0.0f) set_yaw(yaw() + look_units.x * scale);
  // Pitch is positive downwards while look input is positive upwards, hence the minus sign in the
  // normal case.
  if (look_units.y != 0.0f) set_pitch(pitch() + (invert_y ? 1.0f : -1.0f) * look_units.y * scale);
}

void PlayerLook::add_recoil(float up_degrees, float right_degrees) {
  // Up is negative pitch, and set_pitch() clamps: a kick of 3 at -84 stops at -85 with the default
  // limits.
  set_pitch(pitch() - up_degrees);
  if (right_degrees != 0.0f) set_yaw(yaw() + right_degrees);
}

float PlayerLook::pitch() const {
  const Object* p = pivot_object();
  return p ? signed_degrees(p->transform().local_euler_angles().x) : 0.0f;
}

void PlayerLook::set_pitch(float degrees) {
  Object* p = pivot_object();
  if (!p) return;
  const Vec3 e = p->transform().local_euler_angles();
  p->transform().set_local_euler_angles({std::clamp(degrees, min_pitch, max_pitch), e.y, e.z});
}

float PlayerLook::yaw() const {
  const Object* b = body_object();
  return b ? b->transform().euler_angles().y : 0.0f;
}

void PlayerLook::set_yaw(float degrees) {
  Object* b = body_object();
  if (!b) return;
  // Sets the whole world rotation, so any tilt of the body is dropped and it stands upright.
  b->transform().set_rotation(quat_from_euler({0.0f, degrees, 0.0f}));
}

}  // namespace ih
