#pragma once
// HealthDisplay: the HUD's health bar. Every frame it shows the player's hit points as a bar
// and a number, coloured by how much is left, and flashes the card red when a hit takes
// some away and green when a medical kit gives some back (a respawn's refill does not flash).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class FpsPlayer;
class Image;
class Text;

class HealthDisplay : public Component {
  IH_COMPONENT(HealthDisplay)

 public:
  Ref<FpsPlayer> player;
  Ref<Image> bar;        ///< filled horizontally by the share of hit points left
  Ref<Text> value;       ///< the hit points, whole
  Ref<Image> backing;    ///< the card, which flashes

  Color card_color{0.05f, 0.06f, 0.08f, 0.6f};
  Color hit_color{0.85f, 0.10f, 0.06f, 0.9f};
  Color heal_color{0.15f, 0.75f, 0.30f, 0.9f};
  /// Seconds a flash takes to fade back to the card's colour.
  float flash_seconds = 0.6f;
  /// Below these shares of the maximum the bar turns amber, then red.
  float amber_below = 0.75f;
  float red_below = 0.35f;

  enum class Flash { None, Hit, Heal };
  /// The flash shown now (None once it has faded).
  Flash flash() const { return flash_level_ > 0.0f ? flash_ : Flash::None; }

 protected:
  void start() override;
  void update() override;

 private:
  void show(float hit_points, float max_hit_points);
  void paint_card();

  float last_hit_points_ = -1.0f;
  float last_max_ = -1.0f;
  bool was_dead_ = false;
  Flash flash_ = Flash::None;
  float flash_level_ = 0.0f;
};

}  // namespace ih
