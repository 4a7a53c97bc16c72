#pragma once
// LowHealthVignette: the edges of the screen darken to a blood red as the player's hit points
// run low, beating like a pulse, so a player about to die feels it without looking at the bar.
// It is off (and costs nothing to draw) while the player is healthy.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Engine;
class FpsPlayer;
class RawImage;
class Transform;

class LowHealthVignette : public Component {
  IH_COMPONENT(LowHealthVignette)

 public:
  Ref<FpsPlayer> player;
  /// The full-screen picture (the "vignette" texture), switched off while unused.
  Ref<RawImage> picture;
  /// Below this share of the maximum hit points the vignette shows, strongest at none left.
  float below = 0.4f;
  float strongest = 0.85f;

  /// Its strength now, 0..1.
  float level() const { return level_; }

 protected:
  void update() override;

 private:
  float level_ = 0.0f;
  float beat_ = 0.0f;
};

/// The vignette over the whole of `hud_root`, watching `player`.
LowHealthVignette& add_low_health_vignette(Engine& engine, Transform& hud_root, FpsPlayer& player);

}  // namespace ih
