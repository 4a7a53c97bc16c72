#pragma once
// air_strike_movement: the strike aircraft. It flies to its destination and, on its first
// flying frame, sends one homing missile at every active enemy; it widens the camera's view
// distance while it is out. The aircraft object is tagged "Heli".
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace ih {

class air_strike_movement : public Component {
  IH_COMPONENT(air_strike_movement)

 public:
  Ref<Object> MyDestPos;        ///< set by the consumables controller after creating it
  Prefab MissileToThrow;        ///< carries MissileMovement
  Ref<Object> MissileSpawnPos;
  Vec3 DestPos{0, 0, 0};
  bool can_move = false;
  bool ThrowMissilesCalled = false;

  Routine ThrowMissilesOnEnemies();
  void DistroyIt();

 protected:
  void start() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
