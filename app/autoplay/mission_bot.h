#pragma once
// MissionBot: plays the player's part of a mission through the input model, as a person at
// the keyboard and mouse would: turns to the nearest enemy it can see, fires when the sights
// are on him, walks toward the fight when nobody is in view, takes a medical kit below half
// health and calls an air strike against four or more enemies.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Engine;
class FpsPlayer;
class InputState;
class Soldier;

class MissionBot {
 public:
  /// Writes this frame's input for the player of the running mission (nothing when there is
  /// no playing player).
  void drive(Engine& engine, InputState& input);

  int heals_used() const { return heals_used_; }
  int strikes_called() const { return strikes_called_; }

 private:
  void choose_target(Engine& engine, const Vec3& eye);
  void aim_and_fire(FpsPlayer& fps, InputState& input, const Vec3& eye);
  void use_items(Engine& engine, FpsPlayer& fps, InputState& input);
  void tap(InputState& input, int key_code);

  Ref<Soldier> target_;
  bool target_visible_ = false;
  int enemies_alive_ = 0;
  int frame_ = 0;
  int heal_cooldown_ = 0;
  int strike_cooldown_ = 0;
  int heals_used_ = 0;
  int strikes_called_ = 0;
  int pending_release_ = 0;   ///< key code tapped last frame, released now (0 none)
  Vec3 last_position_{0, 0, 0};
  int stuck_frames_ = 0;
  float strafe_ = 0.0f;
};

}  // namespace ih
