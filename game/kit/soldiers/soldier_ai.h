#pragma once
// SoldierAI: the brain of a soldier. It picks a target, looks for it with a few ray casts
// per think tick (ticks are staggered across soldiers), and drives the CharacterController:
// assault soldiers patrol, hunt, take cover and peek out to fight, and (when tuned to) go
// looking for a player they lost; snipers hold their post; companions fight the nearest
// enemy they can see. It decides where to shoot; SoldierAttack
// pulls the trigger, and only while IsAllowToAttack is set.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/kit/damage.h"
#include "game/kit/soldiers/soldier_tuning.h"

namespace ih {

class CharacterController;
class NavGrid;
class PhysicsWorld;
class Soldier;
class SoldierRoster;

enum class SoldierState { Patrol, Hunt, Search, Engage, MoveToCover, Hide, Peek, Hold };

/// Name of a state for logs and tests ("patrol", "hide", ...).
const char* soldier_state_name(SoldierState state);

class SoldierAI : public Component {
  IH_COMPONENT(SoldierAI)

 public:
  /// May shoot; the mission clears it (and disables this component) to stop all attacks.
  bool IsAllowToAttack = true;

  // ---- Tuning (the prefab sets sniper values) ------------------------------------------
  /// Seconds between looks and decisions.
  float think_interval = 0.2f;
  /// Its eyes, reaction time and search.
  SoldierSight sight;
  /// How well its shots land.
  SoldierAccuracy accuracy;
  /// Half the view cone while calm; alert soldiers see all round.
  float view_half_angle = 75.0f;
  /// Metres per second patrolling and running.
  float walk_speed = 1.8f;
  float run_speed = 4.2f;
  /// Degrees per second the soldier turns.
  float turn_speed = 420.0f;
  /// Closer than this the soldier will not stand and trade shots in the open.
  float point_blank = 5.0f;
  /// Beyond this an engaged soldier walks in closer.
  float preferred_max = 28.0f;
  /// How far a patrol wanders from home; 0 makes a sentry that keeps its spot and facing.
  float patrol_radius = 9.0f;
  /// Seconds a soldier keeps hunting where it last saw its target.
  float memory_seconds = 12.0f;
  /// Downward acceleration while off the ground.
  float gravity = 20.0f;

  /// What the attack component needs to take a shot this frame.
  struct FireSolution {
    bool ready = false;
    Ref<Object> target;  ///< the body to hit
    Vec3 aim_point{0, 0, 0};
    float distance = 0.0f;
    float hit_chance = 0.0f;
  };
  /// Whether a shot may leave now and where it should go.
  FireSolution fire_solution() const;

  /// Chance that a shot hits: it falls with distance, settles in over the seconds the target
  /// has been in sight, rises while the target stands still and drops while the shooter moves.
  static float hit_chance(const SoldierAccuracy& accuracy, float distance, float sight_seconds,
                          float still_seconds, bool shooter_moving);

  SoldierState state() const { return state_; }
  /// The body it fights or hunts, or null.
  Object* target() const { return target_.get(); }
  /// True when the last look found a clear line to the target.
  bool target_visible() const { return visible_; }
  /// True while its soldier ducks behind cover.
  bool crouched() const;
  /// Where it is walking to (meaningful while moving).
  const Vec3& destination() const { return destination_; }
  /// Waypoints of the route it follows round obstacles (empty when going straight).
  const std::vector<Vec3>& route() const { return path_; }
  /// Ray and shape queries this brain has made (benchmarks count them).
  int queries() const { return queries_; }
  /// Moves the start of the next think tick to now (tests, and a soldier just hurt).
  void think_now();

  /// Told by Soldier when hurt: it turns towards the shot and leaves a cover that failed.
  void on_hurt(const DamageInfo& info);
  /// Sets IsAllowToAttack (console, mission scripts).
  void allow_attack(bool allow) { IsAllowToAttack = allow; }
  /// Sets the soldier's hunt-the-player flag.
  void hunt_player(bool hunt);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& table);

  struct Candidate {
    Vec3 position{0, 0, 0};
    Vec3 peek{0, 0, 0};
    bool valid = false;
  };

  double now() const;
  /// Both siblings still there.
  bool body_present() const { return soldier_handle_ && controller_handle_; }
  bool line_clear(const Vec3& from, const Vec3& to);
  void think();
  void choose_target();
  void look_at_target();
  void decide();
  void decide_sniper();
  void decide_assault();
  /// Heads for a spot near the player once it has gone too long without seeing him; false
  /// while it should not search.
  bool search_for_player();
  void start_cover_search();
  void cover_search_step();
  bool evaluate_cover(const Vec3& spot, Candidate& out);
  void enter(SoldierState state);
  void pick_patrol_point();
  void plan_route();
  Vec3 steer_point() const;
  void update_steering();
  void move(float dt);
  void turn(float dt);
  bool arrived(float tolerance) const;
  Vec3 target_position() const;

  // Siblings on the same object, looked up once; the handles tell if one was removed.
  Soldier* soldier_ = nullptr;
  CharacterController* controller_ = nullptr;
  Ref<Soldier> soldier_handle_;
  Ref<CharacterController> controller_handle_;
  PhysicsWorld* physics_ = nullptr;
  SoldierRoster* roster_ = nullptr;
  NavGrid* nav_ = nullptr;

  SoldierState state_ = SoldierState::Patrol;
  double state_since_ = 0;
  double next_think_ = 0;
  int queries_ = 0;

  // Target and memory.
  Ref<Object> target_;
  bool target_is_player_ = false;
  bool visible_ = false;
  double visible_since_ = -1;
  double engaged_since_ = 0;      ///< since when it has been fighting its target (the aim settles)
  double last_sight_time_ = -1e9;  ///< when it last saw the target with its own eyes
  double last_seen_time_ = -1e9;
  Vec3 last_seen_position_{0, 0, 0};
  Vec3 last_target_position_{0, 0, 0};
  float still_seconds_ = 0.0f;
  double alert_until_ = -1e9;
  // Since when it may attack (the search clock starts then at the latest).
  bool was_allowed_ = false;
  double allowed_since_ = 0;
  double next_search_pick_ = 0;

  // Movement.
  Vec3 home_{0, 0, 0};
  Vec3 destination_{0, 0, 0};
  float desired_speed_ = 0.0f;
  Vec3 velocity_{0, 0, 0};
  float fall_speed_ = 0.0f;
  Vec3 wall_normal_{0, 0, 0};
  Vec3 detour_{0, 0, 0};
  double detour_until_ = -1;
  float detour_sign_ = 1.0f;
  Vec3 last_think_position_{0, 0, 0};
  double last_think_time_ = 0;
  int stuck_ticks_ = 0;
  double pause_until_ = 0;
  float strafe_sign_ = 1.0f;
  bool strafe_hold_ = false;
  Vec3 engage_anchor_{0, 0, 0};
  double next_strafe_flip_ = 0;
  float yaw_ = 0.0f;

  // Route round obstacles (empty: straight to the destination).
  std::vector<Vec3> path_;
  size_t path_index_ = 0;
  Vec3 path_goal_{0, 0, 0};
  double next_path_time_ = 0;

  // Cover.
  bool searching_cover_ = false;
  size_t cover_candidate_ = 0;
  std::vector<Vec3> cover_spots_;
  Candidate best_cover_;
  Vec3 cover_point_{0, 0, 0};
  Vec3 peek_point_{0, 0, 0};
  Vec3 cover_target_position_{0, 0, 0};
  double phase_until_ = 0;
  double next_cover_search_ = 0;
};

}  // namespace ih
