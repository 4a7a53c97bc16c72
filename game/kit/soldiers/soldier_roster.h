#pragma once
// SoldierRoster: the live soldiers of one engine and where the player is, so the AI finds
// its targets and its neighbours without searching the whole world every think tick.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/engine.h"
#include "game/kit/soldiers/soldier_grid.h"

namespace ih {

class Object;
class Soldier;
class Damageable;

class SoldierRoster : public EngineService {
 public:
  explicit SoldierRoster(Engine& engine) : engine_(engine) {}

  /// Soldiers enabled on active objects, dead or alive, in the order they joined.
  const std::vector<Soldier*>& soldiers() const { return soldiers_; }
  void add(Soldier& soldier);
  void remove(Soldier& soldier);
  /// Tells the roster a soldier may have moved, so near() finds it where it stands.
  void moved(Soldier& soldier);
  /// The soldiers standing within about `radius` of `point` on the ground (a few more may be
  /// among them), in the order of soldiers(). The list is valid until the next call.
  const std::vector<Soldier*>& near(const Vec3& point, float radius);

  /// Ever-rising counter handed to each soldier's brain so think ticks spread over frames.
  int next_think_slot() { return think_slots_++; }

  /// The object carrying the player's body collider (what shots should hit), or null while
  /// the player is missing, inactive or dead. Looked up by the "Player" tag at most a few
  /// times a second.
  Object* player_body();
  /// Point a shooter aims at on a body: the chest of a soldier, the upper middle of the
  /// player's capsule, or the object's position.
  static Vec3 aim_point_of(const Object& body);
  /// aim_point_of, remembered for a non-soldier body (the player) through one frame: forty
  /// brains asking each frame would otherwise each wait on the physics to catch up.
  Vec3 aim_point(const Object& body);

 private:
  Engine& engine_;
  std::vector<Soldier*> soldiers_;
  SoldierGrid grid_;
  uint64_t joined_ = 0;
  std::vector<Soldier*> near_;
  int think_slots_ = 0;
  Ref<Object> player_body_;
  double next_player_search_ = -1.0;
  const Object* aim_body_ = nullptr;
  int aim_frame_ = -1;
  Vec3 aim_cached_{0, 0, 0};
};

}  // namespace ih
