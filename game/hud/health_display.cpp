#include "game/hud/health_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/kit/player/fps_player.h"

namespace ih {

namespace {
constexpr Color k_full{0.30f, 0.80f, 0.36f, 1.0f};
constexpr Color k_amber{0.95f, 0.66f, 0.16f, 1.0f};
constexpr Color k_low{0.90f, 0.18f, 0.12f, 1.0f};
}  // namespace

void HealthDisplay::start() {
  if (const FpsPlayer* p = player.get()) {
    last_hit_points_ = p->hit_points();
    last_max_ = p->max_hit_points();
    show(p->hit_points(), p->max_hit_points());
  }
  paint_card();
}

void HealthDisplay::update() {
  const FpsPlayer* p = player.get();
  if (!p) return;
  const float hp = p->hit_points();
  const float max = p->max_hit_points();
  const bool dead = p->is_dead();
  // A respawn fills the bar again without a flash, and so does the player's armour read when
  // he first steps in: neither was a hit or a kit.
  if (!was_dead_ && last_hit_points_ >= 0.0f && max == last_max_ && hp != last_hit_points_) {
    flash_ = hp < last_hit_points_ ? Flash::Hit : Flash::Heal;
    flash_level_ = 1.0f;
  }
  was_dead_ = dead;
  last_hit_points_ = hp;
  last_max_ = max;
  show(hp, max);

  if (flash_level_ > 0.0f) {
    const float dt = game_object().engine().time().delta_time();
    flash_level_ = flash_seconds > 0.0f ? std::max(0.0f, flash_level_ - dt / flash_seconds) : 0.0f;
  }
  paint_card();
}

void HealthDisplay::show(float hit_points, float max_hit_points) {
  const float share = max_hit_points > 0.0f ? std::clamp(hit_points / max_hit_points, 0.0f, 1.0f) : 0.0f;
  if (Image* b = bar.get()) {
    b->set_fill_amount(share);
    b->color = share < red_below ? k_low : (share < amber_below ? k_amber : k_full);
  }
  // Alive means at least 1 point; a fraction left shows as the whole point it still is.
  const int shown = static_cast<int>(std::ceil(std::max(hit_points, 0.0f)));
  if (Text* t = value.get()) t->text = std::to_string(shown);
}

void HealthDisplay::paint_card() {
  Image* card = backing.get();
  if (!card) return;
  card->color = lerp(card_color, flash_ == Flash::Heal ? heal_color : hit_color, flash_level_);
}

}  // namespace ih
