/*
 * Divides the canvas's starting reference resolution by the player's HUD scale each time the
 * settings revision changes.
 */
#include "game/hud/hud_scale.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "game/state/player_settings.h"

namespace ih {

void HudScale::start() {
  if (const Canvas* canvas = get_component<Canvas>()) base_ = canvas->reference_resolution;
  update();
}

void HudScale::update() {
  const PlayerSettings& settings = PlayerSettings::of(game_object().engine());
  if (settings.revision() == revision_) return;
  revision_ = settings.revision();
  Canvas* canvas = get_component<Canvas>();
  if (!canvas || base_.x <= 0) return;
  // Dividing the stored base keeps repeated changes from compounding: 1920 at scale 1.25 gives
  // 1536.
  canvas->reference_resolution = base_ / settings.hud_scale();
}

}  // namespace ih
