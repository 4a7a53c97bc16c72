/*
 * Flashes four tick images from a countdown. While enabled, the component listens to the
 * player_landed_hit hook; each hit restarts the countdown through show, update runs it down, and
 * place turns the remaining fraction into size, position and opacity. The ticks are built once in
 * awake, and their index in the list decides which diagonal each one takes.
 */
#include "game/aiming/hit_marker.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_hook.h"

namespace ih {

namespace {
using LandedHook = KitHook<void(const DamageInfo&, bool)>;
}

void HitMarker::awake() {
  Engine& engine = game_object().engine();
  const SpriteRef bar = Sprite::make_shape(SpriteShape::Rect, {4, 4}, "HitMarkerTick");
  for (int i = 0; i < 4; ++i) {
    Object& o = engine.create_object("Tick", &transform());
    RectTransform::of(o).set_anchor_point({0.5f, 0.5f}, {3, tick_length});
    Image& image = o.add_component<Image>();
    image.sprite = bar;
    image.raycast_target = false;
    image.color = Color::clear();
    ticks_.emplace_back(&image);
  }
  place(0.0f);
}

void HitMarker::on_enable() {
  Ref<HitMarker> self(this);
  LandedHook::plug(game_object().engine().service<KitEvents>().player_landed_hit, this,
                   [self](const DamageInfo&, bool killed) {
                     // The listener looks the marker up through a Ref, so a call that finds it
                     // gone does nothing.
                     if (HitMarker* marker = self.get()) marker->show(killed);
                   });
}

void HitMarker::on_disable() {
  LandedHook::unplug(game_object().engine().service<KitEvents>().player_landed_hit, this);
  // Clearing the countdown here keeps a half-faded flash from resuming when the component is
  // enabled again.
  left_ = 0.0f;
  place(0.0f);
}

void HitMarker::show(bool killed) {
  // A kill is not cut short by the pellets that hit after it.
  if (kill_ && left_ > 0.0f && !killed) return;
  kill_ = killed;
  length_ = killed ? kill_seconds : hit_seconds;
  left_ = length_;
  place(1.0f);
}

HitMarker::Showing HitMarker::showing() const {
  if (left_ <= 0.0f) return Showing::Nothing;
  return kill_ ? Showing::Kill : Showing::Hit;
}

void HitMarker::update() {
  if (left_ <= 0.0f) return;
  left_ = std::max(0.0f, left_ - game_object().engine().time().unscaled_delta_time());
  // The guard keeps a zero duration from dividing by zero.
  place(length_ > 0.0f ? left_ / length_ : 0.0f);
}

void HitMarker::place(float alpha) {
  // It pops out a little and settles as it fades; a kill stands further out and thicker.
  const float pop = 1.0f + 0.35f * alpha * alpha;
  // With radius 15 a hit starts at 15 * 1.35 = 20.25 units and settles to 15; a kill goes from
  // 26.325 to 19.5.
  const float r = (kill_ ? radius * 1.3f : radius) * pop;
  const Vec2 size = kill_ ? Vec2(4.5f, tick_length * 1.5f) : Vec2(2.5f, tick_length);
  const Color c = kill_ ? kill_color : hit_color;
  for (size_t i = 0; i < ticks_.size(); ++i) {
    Image* tick = ticks_[i].get();
    if (!tick) continue;
    const float angle = 45.0f + 90.0f * static_cast<float>(i);
    const float rad = glm::radians(angle);
    RectTransform& rt = tick->rect_transform();
    rt.set_size(size);
    // The angle runs clockwise from straight up, hence sine for x, cosine for y and the negated
    // rotation.
    rt.anchored_position = {r * std::sin(rad), r * std::cos(rad)};
    tick->transform().set_local_euler_angles({0, 0, -angle});
    // Opacity stays full until alpha drops below 0.625, then fades to zero.
    tick->color = {c.r, c.g, c.b, c.a * std::min(1.0f, alpha * 1.6f)};
  }
}

}  // namespace ih
