#pragma once
// air_strike_movement: the strike aircraft. It flies to its destination and, on its first
// flying frame, sends one homing missile at every active enemy; it widens the camera's view
// distance while it is out. The aircraft object is tagged "Heli".
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace ih {

class InGameGUI;

class air_strike_movement : public Component {
  IH_COMPONENT(air_strike_movement)

 public:
  /// Units per second the aircraft flies.
  static constexpr float k_speed = 40.0f;
  /// Main camera far clip while an aircraft is out, and once the last one has left.
  static constexpr float k_far_clip_out = 12000.0f;
  /// Seconds a flying aircraft stays; seconds an aircraft that cannot fly stays.
  static constexpr float k_lifetime = 10.0f;
  static constexpr float k_idle_lifetime = 8.0f;

  Ref<Object> MyDestPos;        ///< set by the consumables controller after creating it
  Prefab MissileToThrow;        ///< carries MissileMovement
  Ref<Object> MissileSpawnPos;
  Vec3 DestPos{0, 0, 0};
  bool can_move = false;
  bool ThrowMissilesCalled = false;
  /// The camera's view distance before the first aircraft went out; restored after the last.
  float home_far_clip = 0.0f;

  /// The HUD whose strike button this aircraft holds; found in the scene when left empty.
  Ref<InGameGUI> gui_script;
  /// Missiles sent and enemies they have killed so far.
  int missiles_launched = 0;
  int kills = 0;

  /// Waits a frame, then sends one missile at every enemy with an enabled AI.
  Routine ThrowMissilesOnEnemies();
  /// Leaves: restores the view distance when it is the last aircraft, frees the HUD's strike
  /// button when none of its missiles has killed, and removes the aircraft.
  void DistroyIt();
  /// Told by one of its missiles that it killed its target.
  void count_kill() { ++kills; }

 protected:
  void start() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  bool widened_view_ = false;
};

}  // namespace ih
