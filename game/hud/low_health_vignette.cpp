/*
 * Fades a pulsing full-screen picture in as the player's health drops below a threshold. Each
 * update derives a goal from the hit points, eases level_ towards it, then sets the picture's
 * alpha from that level; the function at the end builds the picture and wires it to the component.
 */
#include "game/hud/low_health_vignette.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/kit/player/fps_player.h"

namespace ih {

void LowHealthVignette::update() {
  const FpsPlayer* p = player.get();
  float goal = 0.0f;
  if (p && p->max_hit_points() > 0.0f && p->hit_points() > 0.0f) {
    const float share = p->hit_points() / p->max_hit_points();
    // Rises from 0 at the threshold towards 1 near death: with below = 0.4, a share of 0.1 gives
    // 0.75.
    if (share < below) goal = (below - share) / below;
  }
  const float dt = game_object().engine().time().unscaled_delta_time();
  // The cap prevents overshoot after a long frame; a 0.05 second frame closes a fifth of the gap.
  level_ += (goal - level_) * std::min(1.0f, dt * 4.0f);
  // Easing alone only approaches zero, so this snap lets the picture switch off.
  if (level_ < 0.01f && goal == 0.0f) level_ = 0.0f;

  RawImage* image = picture.get();
  if (!image) return;
  const bool shown = level_ > 0.0f;
  if (image->game_object().active_self() != shown) image->game_object().set_active(shown);
  if (!shown) return;
  // The pulse quickens as the danger grows.
  beat_ += dt * (1.1f + 1.2f * level_) * 6.2831853f;
  const float pulse = 0.82f + 0.18f * std::pow(0.5f + 0.5f * std::sin(beat_), 4.0f);
  image->color.a = std::min(1.0f, strongest * level_ * pulse + 0.15f * level_);
}

LowHealthVignette& add_low_health_vignette(Engine& engine, Transform& hud_root, FpsPlayer& player) {
  Object& o = engine.create_object("LowHealthVignette", &hud_root);
  RectTransform::of(o).stretch_to_parent();
  RawImage& picture = o.add_component<RawImage>();
  picture.texture = "vignette";
  picture.color = {0.45f, 0.0f, 0.0f, 0.0f};
  picture.raycast_target = false;
  o.set_active(false);
  // The component stays on the HUD root, which is always active, to switch the picture.
  LowHealthVignette& vignette = hud_root.game_object().add_component<LowHealthVignette>();
  vignette.player = Ref<FpsPlayer>(player);
  vignette.picture = Ref<RawImage>(picture);
  return vignette;
}

}  // namespace ih
