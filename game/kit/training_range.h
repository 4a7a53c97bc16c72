#pragma once
// A free-play range on one map: keeps a squad of enemy soldiers hunting the player, sends a
// fresh one in for each that falls, and puts a killed player back on a spawn point. It is how
// the kit is played before the missions exist, and a quick place to try a weapon.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/kit/environment_catalog.h"

namespace ih {

class FpsPlayer;
class Text;

class TrainingRange : public Component {
  IH_COMPONENT(TrainingRange)

  std::vector<SpawnPoint> player_points;
  std::vector<SpawnPoint> enemy_points;
  Ref<Object> player;          // the "Player" root
  Ref<FpsPlayer> fps_player;
  Ref<Text> status_text;       // hit points and kills
  /// The status line from hit points, kills and deaths; the scene gives it the player's language.
  std::function<std::string(int hit_points, int kills, int deaths)> status_line = [](int hp, int kills, int deaths) {
    return "HP " + std::to_string(hp) + "   Kills " + std::to_string(kills) + "   Deaths " + std::to_string(deaths);
  };
  int squad_size = 8;
  float replacement_delay = 4.0f;   // seconds before a fallen soldier is replaced
  float respawn_delay = 3.0f;       // seconds before a killed player is back

  int kills() const { return kills_; }
  int deaths() const { return deaths_; }

  /// Puts the player on a random spawn point with full health.
  void RespawnPlayer();
  /// Sends one soldier in on the enemy point farthest from the player of a few drawn.
  void SpawnSoldier();

 protected:
  void start() override;
  void on_destroy() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  int kills_ = 0;
  int deaths_ = 0;
};

}  // namespace ih
