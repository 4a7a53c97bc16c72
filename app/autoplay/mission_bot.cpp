#include "app/autoplay/mission_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_look.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"

namespace ih {

namespace {

constexpr int k_retarget_frames = 8;
constexpr float k_max_turn_degrees = 7.0f;    // per frame: quick, but not a snap
constexpr float k_fire_cone_degrees = 2.5f;
constexpr float k_close_enough = 18.0f;        // metres; nearer than this the bot stands its ground
constexpr int k_heal_cooldown = 120;
constexpr int k_strike_cooldown = 900;

float wrap_degrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

bool line_of_sight(const Vec3& from, const Vec3& to) {
  RaycastHit hit;
  return !Physics::linecast(from, to, hit, kit_layers::k_sight_blockers);
}

bool is_live_enemy(const Soldier& s) {
  return !s.IsCompanion && !s.is_dead() && s.is_active_and_enabled();
}

}  // namespace

void MissionBot::tap(InputState& input, int key_code) {
  input.press(static_cast<KeyCode>(key_code));
  pending_release_ = key_code;
}

void MissionBot::choose_target(Engine& engine, const Vec3& eye) {
  Soldier* best = nullptr;
  float best_distance = 1e9f;
  bool best_visible = false;
  enemies_alive_ = 0;
  for (Soldier* s : engine.find_objects_of_type<Soldier>()) {
    if (!is_live_enemy(*s)) continue;
    ++enemies_alive_;
    const bool visible = line_of_sight(eye, s->chest_position()) || line_of_sight(eye, s->head_position());
    const float distance = glm::distance(eye, s->chest_position());
    // Someone in sight beats someone nearer behind a wall.
    if ((visible && !best_visible) || (visible == best_visible && distance < best_distance)) {
      best = s;
      best_distance = distance;
      best_visible = visible;
    }
  }
  target_ = Ref<Soldier>(best);
  target_visible_ = best_visible;
}

void MissionBot::aim_and_fire(FpsPlayer& fps, InputState& input, const Vec3& eye) {
  Soldier* target = target_.get();
  PlayerLook* look = fps.look();
  if (!target || !look) {
    input.set_axis("Vertical", 0.5f);   // nobody left in view: wander on
    input.release(KeyCode::Mouse0);
    return;
  }
  // The chest, or the head when only the head shows over cover.
  Vec3 aim_point = target->chest_position();
  if (target_visible_ && !line_of_sight(eye, aim_point)) aim_point = target->head_position();
  const Vec3 to = aim_point - eye;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  const float want_yaw = glm::degrees(std::atan2(to.x, to.z));
  const float want_pitch = -glm::degrees(std::atan2(to.y, std::max(flat, 0.01f)));
  const float yaw_error = wrap_degrees(want_yaw - look->yaw());
  const float pitch_error = want_pitch - look->pitch();

  const float per_unit = std::max(look->degrees_per_look_unit(), 1e-4f);
  const float turn_x = std::clamp(yaw_error, -k_max_turn_degrees, k_max_turn_degrees);
  const float turn_y = std::clamp(pitch_error, -k_max_turn_degrees, k_max_turn_degrees);
  input.set_axis("Mouse X", turn_x / per_unit);
  input.set_axis("Mouse Y", (look->invert_y ? turn_y : -turn_y) / per_unit);

  // Fire when the sights are on the target, as a player sees through the crosshair.
  const bool near_aim = std::fabs(yaw_error) < k_fire_cone_degrees && std::fabs(pitch_error) < k_fire_cone_degrees;
  bool on_target = false;
  if (near_aim && fps.camera) {
    RaycastHit hit;
    const Transform& view = fps.camera->transform();
    if (Physics::raycast(view.position(), view.forward(), hit, 300.0f, kit_layers::k_shootable) && hit.object()) {
      on_target = hit.object()->get_component_in_parent<Soldier>() == target;
    }
  }
  // Clicks, as a player does with a pistol; auto-shoot, when on, fires by itself anyway.
  if (target_visible_ && on_target && frame_ % 4 < 2) {
    input.press(KeyCode::Mouse0);
  } else {
    input.release(KeyCode::Mouse0);
  }

  // Walk toward the fight when nobody is in sight or the target is far; sidestep when stuck.
  const bool advance = !target_visible_ || flat > k_close_enough;
  input.set_axis("Vertical", advance && std::fabs(yaw_error) < 45.0f ? 1.0f : 0.0f);
  input.set_axis("Horizontal", strafe_);
}

void MissionBot::use_items(Engine& engine, FpsPlayer& fps, InputState& input) {
  if (heal_cooldown_ > 0) --heal_cooldown_;
  if (strike_cooldown_ > 0) --strike_cooldown_;
  const auto huds = engine.find_objects_of_type<InGameGUI>();
  if (huds.empty()) return;
  const InGameGUI& hud = *huds.front();
  // The HUD's keys: H takes a medical kit, B calls an air strike. With none left the buttons
  // open the store, which a player in a fight does not want.
  if (heal_cooldown_ == 0 && hud.total_medic_packs > 0 && fps.hit_points() < 0.5f * fps.max_hit_points()) {
    tap(input, static_cast<int>(KeyCode::H));
    heal_cooldown_ = k_heal_cooldown;
    ++heals_used_;
    return;
  }
  if (strike_cooldown_ == 0 && enemies_alive_ >= 4 && hud.total_air_strikes > 0 && !hud.AirStrikePressed) {
    tap(input, static_cast<int>(KeyCode::B));
    strike_cooldown_ = k_strike_cooldown;
    ++strikes_called_;
  }
}

void MissionBot::drive(Engine& engine, InputState& input) {
  if (pending_release_ != 0) {
    input.release(static_cast<KeyCode>(pending_release_));
    pending_release_ = 0;
  }
  FpsPlayer* fps = nullptr;
  for (FpsPlayer* f : engine.find_objects_of_type<FpsPlayer>()) fps = f;
  if (!fps || fps->is_dead() || engine.time().time_scale() <= 0.0f) {
    input.release(KeyCode::Mouse0);
    input.set_axis("Vertical", 0.0f);
    input.set_axis("Horizontal", 0.0f);
    return;
  }
  const Camera* camera = fps->camera.get();
  const Vec3 eye = camera ? camera->transform().position() : fps->transform().position();
  if (frame_++ % k_retarget_frames == 0) choose_target(engine, eye);

  const Vec3 position = fps->transform().position();
  stuck_frames_ = glm::distance(position, last_position_) < 0.01f && input.get_axis("Vertical") > 0.5f
                      ? stuck_frames_ + 1 : 0;
  last_position_ = position;
  if (stuck_frames_ > 45) {
    strafe_ = strafe_ > 0 ? -1.0f : 1.0f;
    tap(input, static_cast<int>(KeyCode::Space));
    stuck_frames_ = 0;
  } else if (frame_ % 120 == 0) {
    strafe_ = 0.0f;
  }
  aim_and_fire(*fps, input, eye);
  use_items(engine, *fps, input);
}

}  // namespace ih
