#include "app/autoplay/mission_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/controls/key_bindings.h"
#include "game/data/game_catalogs.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_look.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/soldiers/nav_grid.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/vantage_spots.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/state/pref_keys.h"
#include "game/store/store_selection.h"

namespace ih {

namespace {

constexpr int k_retarget_frames = 8;
constexpr float k_max_turn_degrees = 7.0f;    // per frame: quick, but not a snap
constexpr float k_fire_cone_degrees = 2.5f;
constexpr float k_close_enough = 18.0f;        // metres; nearer than this the bot stands its ground
constexpr float k_aim_beyond = 10.0f;          // metres; farther than this it aims down the sights
constexpr float k_aim_slack = 0.25f;           // metres off the aim point a shot may leave
constexpr float k_knife_reach = 1.5f;          // metres; where it stops to strike with an empty gun
constexpr int k_heal_cooldown = 120;
constexpr int k_strike_cooldown = 900;
constexpr float k_waypoint_reached = 0.8f;    // metres
constexpr double k_goal_seconds = 4.0;        // a goal is chosen again this often
constexpr double k_route_seconds = 1.5;       // and the way there
// A sniper is fought from where the pistol reaches him, not from under his roof.
constexpr float k_vantage_min = 6.0f;
constexpr float k_vantage_max = 40.0f;
constexpr int k_frames_at_goal = 60;          // standing at a spot this long without a sight of him
// No enemy seen and none killed for this long: the one left is out of reach; call the planes.
constexpr double k_stalemate_seconds = 60.0;
constexpr int k_store_retry_frames = 30;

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

/// Nothing left to fire: the trigger only strikes with the weapon.
bool out_of_ammo(const FpsPlayer& fps) {
  const WeaponHolder* holder = fps.weapons();
  const Weapon* weapon = holder ? holder->current_weapon() : nullptr;
  return weapon && weapon->ammo <= 0 && weapon->bullets_in_clip <= 0;
}

/// Close enough to fight from where it stands: on the same level, or within the pistol's
/// reach of one up on a roof (closer in, the roof's edge hides him).
bool in_reach(const Soldier& s, const Vec3& eye) {
  return std::fabs(s.feet_position().y - (eye.y - k_standing_eye_height)) < 1.0f ||
         glm::distance(eye, s.chest_position()) <= k_vantage_max + 5.0f;
}

float flat_distance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

float yaw_to(const Vec3& from, const Vec3& to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

/// Hands off the trigger, the sights and the legs.
void release_all(InputState& input) {
  input.release(KeyCode::Mouse0);
  input.release(KeyCode::Mouse1);
  input.set_axis("Move Y", 0.0f);
  input.set_axis("Move X", 0.0f);
}

/// True while the offer of a magazine for a video is on screen.
bool ammo_offer_open(const FpsPlayer* fps) {
  const WeaponHolder* holder = fps ? fps->weapons() : nullptr;
  const Object* panel = holder ? holder->PanelForGetAmmo.get() : nullptr;
  return panel && panel->active_in_hierarchy();
}

/// Coins of the smallest air-strike pack on sale (none on sale: more than anyone has).
int cheapest_strike_pack(Engine& engine) {
  const auto& packs = GameCatalogs::of(engine).store.air_strike_packs();
  return packs.empty() ? std::numeric_limits<int>::max() : packs.front().price;
}

}  // namespace

void MissionBot::tap(InputState& input, int key_code) {
  input.press(static_cast<KeyCode>(key_code));
  pending_release_ = key_code;
}

int MissionBot::key_of(Engine& engine, PlayerAction action) {
  // The player's own key for it, or the gamepad's button when he left it unbound.
  const KeyCode key = KeyBindings::of(engine).key(action, 0);
  return static_cast<int>(key != KeyCode::None ? key : action_info(action).pad_button);
}

void MissionBot::choose_target(Engine& engine, const Vec3& eye) {
  // First choice: the nearest enemy it can shoot at from here. Failing that it keeps after
  // the one it was going for, so two snipers far apart do not have it turning on the spot;
  // then the nearest in sight, then the nearest.
  Soldier* best = nullptr;
  int best_rank = -1;
  float best_distance = 1e9f;
  bool best_visible = false;
  enemies_alive_ = 0;
  enemy_hit_points_ = 0.0f;
  const Soldier* current = target_.get();
  for (Soldier* s : engine.find_objects_of_type<Soldier>()) {
    if (!is_live_enemy(*s)) continue;
    ++enemies_alive_;
    enemy_hit_points_ += s->hit_points;
    const bool visible = line_of_sight(eye, s->chest_position()) || line_of_sight(eye, s->head_position());
    const float distance = glm::distance(eye, s->chest_position());
    const int rank = visible && in_reach(*s, eye) ? 3 : s == current ? 2 : visible ? 1 : 0;
    if (rank > best_rank || (rank == best_rank && distance < best_distance)) {
      best = s;
      best_rank = rank;
      best_distance = distance;
      best_visible = visible;
    }
  }
  target_ = Ref<Soldier>(best);
  target_visible_ = best_visible;
}

float MissionBot::turn_toward(FpsPlayer& fps, InputState& input, float yaw, float pitch) {
  PlayerLook* look = fps.look();
  if (!look) return 180.0f;
  const float yaw_error = wrap_degrees(yaw - look->yaw());
  const float pitch_error = pitch - look->pitch();
  const float per_unit = std::max(look->degrees_per_look_unit(), 1e-4f);
  const float turn_x = std::clamp(yaw_error, -k_max_turn_degrees, k_max_turn_degrees);
  const float turn_y = std::clamp(pitch_error, -k_max_turn_degrees, k_max_turn_degrees);
  input.set_axis("Mouse X", turn_x / per_unit);
  input.set_axis("Mouse Y", (look->invert_y ? turn_y : -turn_y) / per_unit);
  return yaw_error;
}

void MissionBot::aim_and_fire(FpsPlayer& fps, InputState& input, const Vec3& eye) {
  Soldier* target = target_.get();
  PlayerLook* look = fps.look();
  if (!target || !look) return;
  // The chest, or the head when only the head shows over cover.
  Vec3 aim_point = target->chest_position();
  if (!line_of_sight(eye, aim_point)) aim_point = target->head_position();
  const Vec3 to = aim_point - eye;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  const float want_pitch = -glm::degrees(std::atan2(to.y, std::max(flat, 0.01f)));
  const float yaw_error = turn_toward(fps, input, yaw_to(eye, aim_point), want_pitch);
  const float pitch_error = want_pitch - look->pitch();

  // Past arm's length it aims down the sights: the shots scatter less.
  const float distance = glm::length(to);
  const bool aiming = distance > k_aim_beyond;
  if (aiming) input.press(KeyCode::Mouse1);
  else input.release(KeyCode::Mouse1);
  const WeaponHolder* holder = fps.weapons();
  const bool sights_up = !aiming || (holder && holder->zoom_amount() > 0.8f);

  // Fire when the sights are well on the target, as a player sees through the crosshair:
  // within a quarter of a metre of the aim point, so the rounds land rather than graze.
  const float tolerance = std::min(k_fire_cone_degrees, glm::degrees(std::atan(k_aim_slack / std::max(distance, 1.0f))));
  const bool near_aim = std::fabs(yaw_error) < tolerance && std::fabs(pitch_error) < tolerance * 1.5f;
  bool on_target = false;
  if (near_aim && sights_up && fps.camera) {
    RaycastHit hit;
    const Transform& view = fps.camera->transform();
    if (Physics::raycast(view.position(), view.forward(), hit, 300.0f, kit_layers::k_shootable) && hit.object()) {
      on_target = hit.object()->get_component_in_parent<Soldier>() == target;
    }
  }
  // Clicks, one shot at a time.
  if (on_target && frame_ % 4 < 2) {
    input.press(KeyCode::Mouse0);
  } else {
    input.release(KeyCode::Mouse0);
  }
  // Walk in when the target is far on the same level (all the way, for the knife, with the
  // ammunition spent); one up on a roof is fought from where he shows, since closer in the
  // roof's edge hides him. Sidestep when stuck.
  const bool same_level = std::fabs(target->feet_position().y - (eye.y - k_standing_eye_height)) < 1.0f;
  const float stand_off = out_of_ammo(fps) ? k_knife_reach : k_close_enough;
  input.set_axis("Move Y", same_level && flat > stand_off && std::fabs(yaw_error) < 45.0f ? 1.0f : 0.0f);
  input.set_axis("Move X", strafe_);
}

void MissionBot::plan_route(Engine& engine, const Vec3& feet) {
  Soldier* target = target_.get();
  if (!target) {
    has_goal_ = false;
    return;
  }
  const double now = engine.time().time();
  NavGrid& nav = engine.service<NavGrid>();
  if (target != route_target_.get()) vantage_misses_ = 0;
  if (target != route_target_.get() || !has_goal_ || now >= next_goal_time_) {
    route_target_ = Ref<Soldier>(target);
    next_goal_time_ = now + k_goal_seconds;
    nav.ensure_built();
    goal_ = target->feet_position();
    if (!nav.on_floor(goal_)) {
      // Up on a roof: the nearest ground from which his body or his head shows.
      for (const Vec3& part : {target->chest_position(), target->head_position()}) {
        // A spot that turned out not to show him is passed over for the next one.
        const std::vector<Vec3> spots = vantage_spots(nav, feet, part, k_vantage_min, k_vantage_max, vantage_misses_ + 1);
        if (spots.empty()) continue;
        goal_ = spots.back();
        break;
      }
    }
    has_goal_ = true;
    next_route_time_ = now;
  }
  if (now < next_route_time_) return;
  // The path budget is shared with the soldiers: a refusal is tried again next frame.
  if (nav.find_path(feet, goal_, route_)) {
    route_index_ = 0;
    next_route_time_ = now + k_route_seconds;
  } else if (!nav.on_floor(feet)) {
    route_.clear();
    next_route_time_ = now + k_route_seconds;
  }
}

void MissionBot::walk_route(FpsPlayer& fps, InputState& input, const Vec3& feet) {
  input.release(KeyCode::Mouse0);
  input.release(KeyCode::Mouse1);
  if (!has_goal_) {
    input.set_axis("Move Y", 0.5f);  // nobody left in view: wander on
    return;
  }
  while (route_index_ < route_.size() && flat_distance(feet, route_[route_index_]) < k_waypoint_reached) ++route_index_;
  const Vec3 next = route_index_ < route_.size() ? route_[route_index_] : goal_;
  if (flat_distance(feet, goal_) < k_waypoint_reached) {
    // There: look where the enemy is, so the next look finds him; if he does not show, the
    // next goal is another spot.
    if (++frames_at_goal_ == k_frames_at_goal) {
      ++vantage_misses_;
      next_goal_time_ = 0;
    }
    if (Soldier* target = target_.get()) {
      const Vec3 eye = feet + Vec3(0, k_standing_eye_height, 0);
      const Vec3 to = target->chest_position() - eye;
      turn_toward(fps, input, yaw_to(eye, target->chest_position()),
                  -glm::degrees(std::atan2(to.y, std::max(flat_distance(eye, target->chest_position()), 0.01f))));
    }
    input.set_axis("Move Y", 0.0f);
    input.set_axis("Move X", 0.0f);
    return;
  }
  frames_at_goal_ = 0;
  const float yaw_error = turn_toward(fps, input, yaw_to(feet, next), 0.0f);
  input.set_axis("Move Y", std::fabs(yaw_error) < 40.0f ? 1.0f : 0.0f);
  input.set_axis("Move X", strafe_);
}

void MissionBot::use_items(Engine& engine, FpsPlayer& fps, InputState& input) {
  if (heal_cooldown_ > 0) --heal_cooldown_;
  if (strike_cooldown_ > 0) --strike_cooldown_;
  const auto huds = engine.find_objects_of_type<InGameGUI>();
  if (huds.empty()) return;
  const InGameGUI& hud = *huds.front();
  // The HUD's keys: the medical kit's (H) takes one, the air strike's (B) calls one. With none left the buttons
  // open the store, which a player in a fight does not want.
  if (heal_cooldown_ == 0 && hud.total_medic_packs > 0 && fps.hit_points() < 0.5f * fps.max_hit_points()) {
    tap(input, key_of(engine, PlayerAction::MedKit));
    heal_cooldown_ = k_heal_cooldown;
    ++heals_used_;
    return;
  }
  // Out of ammunition with a sniper out of the knife's reach is a stalemate too.
  const Soldier* target = target_.get();
  const bool stranded = out_of_ammo(fps) && target && target->IsSniper;
  // Auto-shoot fires the moment the crosshair grazes an enemy and spends the clip on misses;
  // the bot takes its own shots, so it switches auto-shoot off (T) as a careful player would.
  if (hud.Active && frame_ % 30 == 0) {
    tap(input, key_of(engine, PlayerAction::AutoShoot));
    return;
  }
  const bool stalemate = stranded || engine.time().time() - last_progress_time_ > k_stalemate_seconds;
  if (stalemate && strike_cooldown_ == 0 && hud.total_air_strikes <= 0 && !hud.AirStrikePressed &&
      Prefs::get(keys::total_coins) >= cheapest_strike_pack(engine)) {
    // None left: B opens the store on the air strikes, where the coins buy one.
    tap(input, key_of(engine, PlayerAction::AirStrike));
    restocking_ = true;
    strike_cooldown_ = k_store_retry_frames;
    return;
  }
  if (strike_cooldown_ == 0 && (enemies_alive_ >= 4 || stalemate) && hud.total_air_strikes > 0 &&
      !hud.AirStrikePressed) {
    tap(input, key_of(engine, PlayerAction::AirStrike));
    strike_cooldown_ = k_strike_cooldown;
    ++strikes_called_;
    last_progress_time_ = engine.time().time();
  }
}

void MissionBot::shop(store_selection& store) {
  // One click a frame, as a hand would: the smallest air-strike pack, then back to the fight.
  const char* button = restocking_ ? "Card/AirStrikePack1" : "Card/BackButton";
  if (restocking_) ++strikes_bought_;
  restocking_ = false;
  if (Transform* t = store.transform().find(button)) {
    if (Button* b = t->game_object().get_component<Button>()) b->click();
  }
}

void MissionBot::drive(Engine& engine, InputState& input) {
  if (pending_release_ != 0) {
    input.release(static_cast<KeyCode>(pending_release_));
    pending_release_ = 0;
  }
  if (store_selection* store = engine.find_object_of_type<store_selection>(); store && store->is_active_and_enabled()) {
    shop(*store);
    return;
  }
  FpsPlayer* fps = nullptr;
  for (FpsPlayer* f : engine.find_objects_of_type<FpsPlayer>()) fps = f;
  if (ammo_offer_open(fps)) {
    // Out of ammunition, the knife's strike offers a magazine for a video: take it (Enter),
    // as a player would; the offer covers the HUD's keys until it is answered.
    release_all(input);
    if (frame_++ % 4 == 0) tap(input, static_cast<int>(KeyCode::Return));
    return;
  }
  if (!fps || fps->is_dead() || engine.time().time_scale() <= 0.0f) {
    release_all(input);
    return;
  }
  const Camera* camera = fps->camera.get();
  const Vec3 eye = camera ? camera->transform().position() : fps->transform().position();
  const Transform* root = fps->transform().parent();
  const Vec3 feet = root ? root->position() : fps->transform().position() - k_fps_player_local_position;
  if (frame_++ % k_retarget_frames == 0) choose_target(engine, eye);
  const double now = engine.time().time();
  const Soldier* target = target_.get();
  const bool fighting = target && target_visible_ && in_reach(*target, eye);
  // Progress is an enemy hurt or gone, not one in the sights: a head that shows over a wall
  // can be aimed at for ever while every round hits the wall.
  if (enemies_alive_ != enemies_seen_alive_ || enemy_hit_points_ < enemy_hit_points_seen_) last_progress_time_ = now;
  enemies_seen_alive_ = enemies_alive_;
  enemy_hit_points_seen_ = enemy_hit_points_;

  const Vec3 position = fps->transform().position();
  stuck_frames_ = glm::distance(position, last_position_) < 0.01f && input.get_axis("Move Y") > 0.5f
                      ? stuck_frames_ + 1 : 0;
  last_position_ = position;
  if (stuck_frames_ > 45) {
    strafe_ = strafe_ > 0 ? -1.0f : 1.0f;
    tap(input, key_of(engine, PlayerAction::Jump));
    stuck_frames_ = 0;
    next_route_time_ = now;  // and look for the way again
  } else if (frame_ % 120 == 0) {
    strafe_ = 0.0f;
  }
  // A sniper seen from too far for the pistol is walked up to, to a spot that still shows him.
  if (fighting) {
    aim_and_fire(*fps, input, eye);
  } else {
    plan_route(engine, feet);
    walk_route(*fps, input, feet);
  }
  use_items(engine, *fps, input);
}

}  // namespace ih
