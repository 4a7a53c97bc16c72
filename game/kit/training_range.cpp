/*
 * Runs an endless fight by listening to the KitEvents service. start hooks its enemy_died and
 * player_died and sends in the first squad; each death then bumps a counter and schedules
 * SpawnSoldier or RespawnPlayer after a delay. update writes hit points and both counters to the
 * status text, and on_destroy unhooks.
 */
#include "game/kit/training_range.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/kit/kit_events.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_look.h"
#include "game/kit/soldiers/soldier_prefab.h"

namespace ih {

void TrainingRange::bind(MessageTable& t) {
  t.on("RespawnPlayer", &TrainingRange::RespawnPlayer);
  t.on("SpawnSoldier", &TrainingRange::SpawnSoldier);
}

void TrainingRange::start() {
  KitEvents& events = game_object().engine().service<KitEvents>();
  // The handlers sit in an engine service, so they hold a Ref and test it before touching the
  // component.
  const Ref<TrainingRange> self(this);
  events.enemy_died = [self](bool) {
    if (!self) return;
    ++self->kills_;
    // Found by name, so the string must match one registered in bind.
    self->invoke("SpawnSoldier", self->replacement_delay);
  };
  events.player_died = [self] {
    if (!self) return;
    ++self->deaths_;
    self->invoke("RespawnPlayer", self->respawn_delay);
  };
  for (int i = 0; i < squad_size; ++i) SpawnSoldier();
}

void TrainingRange::on_destroy() {
  KitEvents& events = game_object().engine().service<KitEvents>();
  events.enemy_died = nullptr;
  events.player_died = nullptr;
}

void TrainingRange::RespawnPlayer() {
  if (!player || !fps_player || player_points.empty()) return;
  const SpawnPoint& p = player_points[static_cast<size_t>(
      Random::range(0, static_cast<int>(player_points.size())))];
  player->transform().set_position(p.position);
  player->transform().set_euler_angles({0, p.yaw, 0});
  fps_player->CallStart();
  if (PlayerLook* look = fps_player->look()) look->set_enabled(true);
}

void TrainingRange::SpawnSoldier() {
  if (enemy_points.empty()) return;
  // Of three drawn points, the one farthest from the player: nobody appears at point blank.
  const Vec3 from = player ? player->transform().position() : Vec3(0);
  const SpawnPoint* best = nullptr;
  // Draws may repeat, so a list with a single point works too. Distances of 10, 40 and 25 pick the
  // 40; on a tie the earlier draw stays.
  for (int i = 0; i < 3; ++i) {
    const SpawnPoint& p = enemy_points[static_cast<size_t>(
        Random::range(0, static_cast<int>(enemy_points.size())))];
    if (!best || glm::distance(p.position, from) > glm::distance(best->position, from)) best = &p;
  }
  SoldierSettings settings;
  settings.position = best->position;
  settings.yaw = best->yaw;
  settings.hunt_player = true;
  make_soldier(game_object().engine(), settings);
}

void TrainingRange::update() {
  if (!status_text || !fps_player) return;
  status_text->text = status_line(static_cast<int>(fps_player->hit_points()), kills_, deaths_);
}

}  // namespace ih
