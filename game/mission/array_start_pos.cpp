/*
 * Places the player once in awake, then spreads the creation of escort characters over frames.
 * spawn_gentle_man only raises a flag; update does the work, with spawned_ serving as both the
 * count and the next index.
 */
#include "game/mission/array_start_pos.h"

#include <string>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/hud/InGameGUI.h"

namespace ih {

void array_start_pos::bind(MessageTable& t) { t.on("spawn_gentle_man", &array_start_pos::spawn_gentle_man); }

void array_start_pos::awake() {
  Object* start = player_start_pos.get();
  if (!start) return;
  if (Object* player = game_object().engine().find_with_tag("Player")) {
    player->transform().set_position(start->transform().position());
  }
}

void array_start_pos::spawn_gentle_man() {
  spawning_ = true;
  InGameGUI::agent_arrive_or_not = true;
}

void array_start_pos::update() {
  if (!spawning_ || !is_escape_mission) return;
  if (spawned_ >= spwan_gentle_man_escape_mission) {
    spawning_ = false;
    return;
  }
  const size_t next = static_cast<size_t>(spawned_);
  Object* point = next < gentle_man_pos_escape_mission.size() ? gentle_man_pos_escape_mission[next].get() : nullptr;
  // With 3 characters wanted but 2 places, two updates create one each; on the third, index 2 is
  // out of range, so the warning names character 3 and the spawning stops at 2.
  if (!point || !gentle_man) {
    // Fewer places (or no template) than characters wanted: the escort is smaller.
    Log::warning("array_start_pos: no place or template for escort character " + std::to_string(spawned_ + 1) +
                 "; the escort stops at " + std::to_string(spawned_));
    spawning_ = false;
    return;
  }
  if (Object* c = gentle_man.instantiate(point->transform().position())) characters_.emplace_back(c);
  ++spawned_;
}

}  // namespace ih
