#pragma once
// array_start_pos: the layout component of one level: it puts the player on the level's start
// point when the scene opens and, once asked, brings in the escort characters of an escape
// mission, one per frame. Its other values are level settings the mission never reads.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace ih {

class array_start_pos : public Component {
  IH_COMPONENT(array_start_pos)

 public:
  /// Where the object tagged "Player" is put when the scene opens (nothing when empty).
  Ref<Object> player_start_pos;
  /// The escort character of an escape mission.
  Prefab gentle_man;
  bool is_escape_mission = false;
  /// How many escort characters an escape mission brings in.
  int spwan_gentle_man_escape_mission = 0;
  /// Where they appear, one entry per character.
  std::vector<Ref<Object>> gentle_man_pos_escape_mission;

  // Level settings carried for the level designer; nothing in the mission reads them.
  Vec3 rot_x_limits{-360.0f, 360.0f, 0.0f};
  Vec3 rot_y_limits{-360.0f, 360.0f, 0.0f};
  Vec2 speed_of_bird{3.5f, 5.0f};
  float speed_of_chasing = 4.0f;
  std::string mission_text = "Type Your Text here";
  float enemy_health_value = 100.0f;
  bool enemy_responed = true;

  /// Starts bringing in the escort and tells the HUD an agent is on the way.
  void spawn_gentle_man();

  /// Escort characters created so far.
  int spawned_count() const { return spawned_; }
  /// The characters created, in order.
  const std::vector<Ref<Object>>& spawned() const { return characters_; }
  bool spawning() const { return spawning_; }

 protected:
  void awake() override;
  void update() override;

 private:
  static void bind(MessageTable& t);

  bool spawning_ = false;
  int spawned_ = 0;
  std::vector<Ref<Object>> characters_;
};

}  // namespace ih
