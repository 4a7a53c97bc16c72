#pragma once
// MissionBot: plays the player's part of a mission through the input model, as a person at
// the keyboard and mouse would: turns to the nearest enemy it can see and fires when the
// sights are on him; when nobody is in view it walks round the walls to the nearest enemy, or,
// for one up on a roof, to a spot on the ground that sees him; takes a medical kit below half
// health, takes the video for a magazine when its ammunition runs out, and calls an air
// strike against four or more enemies or against one it has failed to hurt for a long while
// (buying one in the item store when none is left).
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/controls/player_action.h"

namespace ih {

class Engine;
class FpsPlayer;
class InputState;
class NavGrid;
class Soldier;
class store_selection;

class MissionBot {
 public:
  /// Writes this frame's input for the player of the running mission (nothing when there is
  /// no playing player).
  void drive(Engine& engine, InputState& input);

  int heals_used() const { return heals_used_; }
  int strikes_called() const { return strikes_called_; }
  int strikes_bought() const { return strikes_bought_; }

 private:
  void choose_target(Engine& engine, const Vec3& eye);
  /// Where to walk while the target is out of sight, and the way there.
  void plan_route(Engine& engine, const Vec3& feet);
  void aim_and_fire(FpsPlayer& fps, InputState& input, const Vec3& eye);
  void walk_route(FpsPlayer& fps, InputState& input, const Vec3& feet);
  void use_items(Engine& engine, FpsPlayer& fps, InputState& input);
  void tap(InputState& input, int key_code);
  /// The key code that does `action` for this player (his binding).
  static int key_of(Engine& engine, PlayerAction action);
  /// With the item store open: buys an air strike when it came to, then closes the store.
  void shop(store_selection& store);
  /// Turns the view by at most a frame's turn toward `yaw` and `pitch` degrees; returns the
  /// yaw error left.
  float turn_toward(FpsPlayer& fps, InputState& input, float yaw, float pitch);

  Ref<Soldier> target_;
  bool target_visible_ = false;
  int enemies_alive_ = 0;
  int frame_ = 0;
  int heal_cooldown_ = 0;
  int strike_cooldown_ = 0;
  int heals_used_ = 0;
  int strikes_called_ = 0;
  int strikes_bought_ = 0;
  bool restocking_ = false;   ///< it opened the store to buy an air strike
  int pending_release_ = 0;   ///< key code tapped last frame, released now (0 none)
  Vec3 last_position_{0, 0, 0};
  int stuck_frames_ = 0;
  float strafe_ = 0.0f;

  // The way to an enemy out of sight.
  Ref<Soldier> route_target_;
  Vec3 goal_{0, 0, 0};
  bool has_goal_ = false;
  std::vector<Vec3> route_;
  size_t route_index_ = 0;
  double next_goal_time_ = 0;
  double next_route_time_ = 0;
  int vantage_misses_ = 0;    ///< spots for this target that did not show him
  int frames_at_goal_ = 0;
  // When it last hurt an enemy or one died: a long time without either is a stalemate.
  double last_progress_time_ = 0;
  int enemies_seen_alive_ = -1;
  float enemy_hit_points_ = 0.0f;       ///< of the live enemies, at the last look
  float enemy_hit_points_seen_ = 0.0f;  ///< at the frame before
};

}  // namespace ih
