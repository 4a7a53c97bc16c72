#pragma once
// Lineup: the soldiers and the guns up close, to look at them: an enemy standing at ease, one
// firing bursts at a wall, a sniper kneeling at aim with his scope glinting, a companion
// walking a circle, an enemy running one, and a target in front of the player that the
// player's guns shoot down and that stands up again. The player's weapon changes every few
// seconds (drawn, fired at the target, reloaded), in catalogue order. "view" moves the player
// in front of one of them; "hold" keeps one weapon in hand.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class PlayerLook;
class Soldier;
class Text;
class WeaponHolder;

class Lineup : public Component {
  IH_COMPONENT(Lineup)

 public:
  enum class Role { Idle, Firing, Sniper, Walking, Running, Target };

  struct Poser {
    Role role = Role::Idle;
    Vec3 spot{0};          ///< where it stands, or the centre of the circle it walks
    float yaw = 180.0f;    ///< facing while it stands
    float radius = 0.0f;   ///< of its circle
    Ref<Soldier> soldier;
    float respawn_at = -1.0f;
    float angle = 0.0f;    ///< round its circle, radians
  };

  std::vector<Poser> posers;
  Ref<Object> player;
  Ref<WeaponHolder> weapons;
  Ref<PlayerLook> look;
  /// Names the weapon in hand.
  Ref<Text> caption;
  /// Where the player stands for the overview, and where the firing soldier shoots.
  Vec3 overview_spot{0};
  Vec3 wall_target{0};
  float seconds_per_weapon = 4.0f;
  /// Seconds from the target falling to it standing again.
  float respawn_seconds = 2.0f;

  /// Moves the player in front of poser `n` (any other number: back to the overview, the
  /// one place the player's guns fire from).
  void view(int n);
  /// Keeps weapon `slot` in hand and stops changing weapons (0 changes them again).
  void hold(int slot);
  /// The weapon slot the schedule holds now.
  int scheduled_slot() const;
  /// The name a poser's soldier goes by at the scene root ("AtEase", "Firing", "Sniper",
  /// "Walking", "Running", "Target"), for the console.
  static const char* role_name(Role role);

 protected:
  void start() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  int slot_count() const;
  void spawn(Poser& p);
  void pose_walkers(float dt);
  /// Turns the player's view to a soldier's chest standing at `subject`.
  void look_at(const Vec3& subject);
  void run_schedule();

  float clock_ = 0.0f;
  float next_round_at_ = 0.5f;
  int rounds_left_ = 3;
  int held_slot_ = 0;
  int viewing_ = -1;
  int last_slot_ = 0;
  bool reloaded_ = false;
};

}  // namespace ih
