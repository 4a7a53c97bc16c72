/*
 * Copies a soldier's tuning, scaled by difficulty, into his AI and attack components. apply runs
 * on awake, and update runs it again when the settings revision differs from the one last
 * recorded.
 */
#include "game/mission/soldier_difficulty.h"

#include "engine/engine.h"
#include "game/data/game_catalogs.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/state/player_settings.h"

namespace ih {

void SoldierDifficulty::apply() {
  Engine& engine = game_object().engine();
  const PlayerSettings& settings = PlayerSettings::of(engine);
  revision_ = settings.revision();
  const GameCatalogs* data = engine.find_service<GameCatalogs>();
  // Scaling starts from the untouched base each time, so repeated changes of difficulty don't
  // compound. Without loaded data the base is used as it is.
  const SoldierTuning tuning = data && data->loaded()
                                   ? data->difficulty.level(static_cast<int>(settings.difficulty())).apply(base)
                                   : base;
  if (SoldierAI* ai = get_component<SoldierAI>()) {
    ai->sight = tuning.sight;
    ai->accuracy = tuning.accuracy;
  }
  if (SoldierAttack* attack = get_component<SoldierAttack>()) attack->rifle = tuning.rifle;
}

void SoldierDifficulty::update() {
  if (PlayerSettings::of(game_object().engine()).revision() != revision_) apply();
}

}  // namespace ih
