/*
 * Turns damage hub events into HUD markers and a screen flash. A request reaches show_indicator,
 * which takes a slot from markers_, stores the request in it, shapes the wedge and places it at
 * once; update then ages and re-places the visible slots and hides each one when its time runs
 * out. Slots stay in markers_ with their pictures, and one whose picture is inactive or gone
 * counts as free, so the picture's visibility is state the methods share. The flash is a single
 * level that hits and death raise and update drains.
 */
#include "game/loadout/DamageIndicatorOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace ih {

void DamageIndicatorOverlay::on_enable() {
  // The handlers hold a Ref and test it because the hub calls a copy of its list, so a call can
  // still arrive after this overlay has unsubscribed.
  Ref<DamageIndicatorOverlay> self(this);
  indicator_token_ = bl_DamageDelegate::subscribe_indicator([self](const bl_IndicatorInfo& info) {
    if (auto* o = self.get()) o->show_indicator(info);
  });
  damage_token_ = bl_DamageDelegate::subscribe_damage([self](const bl_DamageInfo& info) {
    if (auto* o = self.get()) o->damage_flash(info);
  });
  die_token_ = bl_DamageDelegate::subscribe_die([self] {
    if (auto* o = self.get()) o->died();
  });
}

void DamageIndicatorOverlay::on_disable() {
  // Zeroing each token leaves a second disable nothing to remove, since unsubscribe refuses 0.
  for (auto* token : {&indicator_token_, &damage_token_, &die_token_}) {
    bl_DamageDelegate::unsubscribe(*token);
    *token = 0;
  }
}

// The returned reference points into markers_, and a later emplace_back may move the elements, so
// finish with it before taking another marker.
DamageIndicatorOverlay::Marker& DamageIndicatorOverlay::take_marker(const bl_IndicatorInfo& info) {
  if (info.Sender) {
    for (Marker& m : markers_) {
      if (m.has_sender && m.sender == info.Sender && m.image) return m;
    }
  }
  // A free marker (hidden, or whose picture is gone), else a new one, else the oldest.
  Marker* slot = nullptr;
  for (Marker& m : markers_) {
    if (!m.image || !m.image->game_object().active_self()) {
      slot = &m;
      break;
    }
  }
  // The floor of 1 guarantees that max_element below has an element to return, even with
  // max_markers at 0.
  if (!slot && static_cast<int>(markers_.size()) < std::max(1, max_markers)) slot = &markers_.emplace_back();
  if (!slot) {
    slot = &*std::max_element(markers_.begin(), markers_.end(),
                              [](const Marker& a, const Marker& b) { return a.age < b.age; });
  }
  // Built on first use and again if the old picture was destroyed. The label is a child of the
  // wedge, so it moves and hides with it.
  if (!slot->image) {
    Engine& engine = game_object().engine();
    // A wedge on the ring: an arc of a ring as wide as the ring, centred on the screen and
    // turned towards the attacker.
    Object& o = engine.create_object("HitMarker", &transform());
    RectTransform::of(o).set_anchor_point({0.5f, 0.5f}, default_size);
    Image& image = o.add_component<Image>();
    image.raycast_target = false;
    Object& label = engine.create_object("Distance", &o.transform());
    RectTransform::of(label).set_anchor_point({0.5f, 0.5f}, {120, 30});
    Text& text = label.add_component<Text>();
    text.font_size = 20;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::white();
    text.raycast_target = false;
    slot->image = Ref<Image>(image);
    slot->distance = Ref<Text>(text);
  }
  return *slot;
}

void DamageIndicatorOverlay::show_indicator(const bl_IndicatorInfo& info) {
  Marker& m = take_marker(info);
  m.sender = info.Sender;
  m.has_sender = static_cast<bool>(info.Sender);
  m.from = info.Direction;
  // Restarting the age gives a repeated request its full time again. A negative TimeToShow becomes
  // 0, and the next update hides the marker.
  m.age = 0.0f;
  m.time_to_show = std::max(0.0f, info.TimeToShow);
  m.color = info.Color.a > 0.0f ? info.Color : default_color;
  m.show_distance = info.ShowDistance;
  m.pivot_size = info.PivotSize;
  Image& image = *m.image;
  const Vec2 size = info.Size.x > 0 && info.Size.y > 0 ? info.Size : default_size;
  shape_wedge(m, size);
  if (!image.game_object().active_self()) image.game_object().set_active(true);
  // Placed now rather than at the next update, so a reused slot does not appear at its previous
  // angle.
  place(m, view ? view.get() : Camera::main(game_object().engine()));
}

// Projects the attacker's offset onto the camera's level right and ahead axes and takes the
// clockwise angle. Looking along +z with the attacker toward +x, d has only an x part and the
// angle is 90; with ring_radius 230 and pivot_size 20 the marker stands at (250, 0).
void DamageIndicatorOverlay::place(Marker& m, const Camera* cam) {
  // A living sender is followed as it moves; once it is gone, the last point stored here stays in
  // use.
  if (const Object* s = m.sender.get()) m.from = s->transform().position();
  Vec3 d{0, 0, 1};
  Vec3 eye{0, 0, 0};
  if (cam) {
    eye = cam->transform().position();
    Vec3 ahead = cam->transform().forward();
    ahead.y = 0;
    // Looking straight up or down leaves no level direction to normalize, so world +z stands in.
    ahead = glm::length(ahead) > 1e-5f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    const Vec3 right{ahead.z, 0, -ahead.x};
    const Vec3 to = m.from - eye;
    d = {glm::dot(to, right), 0, glm::dot(to, ahead)};
  }
  m.angle = glm::degrees(std::atan2(d.x, d.z));
  if (m.angle < 0) m.angle += 360.0f;
  const float r = ring_radius + m.pivot_size;
  const float rad = glm::radians(m.angle);
  m.position = {r * std::sin(rad), r * std::cos(rad)};
  const float left = m.time_to_show - m.age;
  // With 7 seconds to show and a 0.75 second fade, alpha stays 1 until age 6.25 and is 0.5 at
  // 6.625.
  m.alpha = left <= 0 ? 0.0f : (fade_seconds > 0 && left < fade_seconds ? left / fade_seconds : 1.0f);
  // The arc runs clockwise from the top of its ring: turned back by half its span it is
  // centred on the direction.
  if (Image* image = m.image.get()) {
    image->rect_transform().anchored_position = m.position;
    // An 80 degree wedge at angle 90 turns by 40 - 90 = -50; the label below turns by +50, which
    // cancels its parent's rotation.
    image->transform().set_local_euler_angles({0, 0, m.wedge_degrees * 0.5f - m.angle});
    image->color = {m.color.r, m.color.g, m.color.b, m.color.a * m.alpha};
  }
  if (Text* t = m.distance.get()) {
    // Upright, just inside the wedge.
    t->transform().set_local_euler_angles({0, 0, m.angle - m.wedge_degrees * 0.5f});
    if (m.show_distance) {
      // This length includes the height difference, which the angle leaves out.
      t->text = std::to_string(static_cast<int>(std::lround(glm::length(m.from - eye)))) + " m";
      t->color.a = m.alpha;
    } else {
      t->text.clear();
    }
  }
}

void DamageIndicatorOverlay::shape_wedge(Marker& m, Vec2 size) {
  Image* image = m.image.get();
  if (!image) return;
  // A thick, short arc of a small ring: a crescent whose middle points out from the centre.
  m.wedge_degrees = std::clamp(wedge_degrees, 10.0f, 180.0f);
  // A new sprite per call, so resizing one marker does not alter the picture of another.
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "HitMarker";
  sprite->shape = SpriteShape::Arc;
  sprite->native_size = Vec2(size.x);
  sprite->arc_degrees = m.wedge_degrees;
  // Thickness is a share of the radius: the default 96 by 26 gives 26 / 48, about 0.54.
  sprite->thickness = std::clamp(size.y / std::max(size.x * 0.5f, 1.0f), 0.05f, 1.0f);
  image->sprite = sprite;
  image->rect_transform().set_size(Vec2(size.x));
}

void DamageIndicatorOverlay::damage_flash(const bl_DamageInfo&) {
  flash_level_ = flash_alpha;
  apply_flash();
}

void DamageIndicatorOverlay::died() {
  // A lethal hit raises the damage event first, so the default 0.35 set by damage_flash is lifted
  // to 0.7 here. The outer max keeps a stronger flash from being lowered.
  flash_level_ = std::max(flash_level_, std::min(1.0f, flash_alpha * 2.0f));
  apply_flash();
}

void DamageIndicatorOverlay::apply_flash() {
  if (Image* f = flash.get()) {
    f->color.a = flash_level_;
    const bool shown = flash_level_ > 0.0f;
    if (f->game_object().active_self() != shown) f->game_object().set_active(shown);
  }
}

void DamageIndicatorOverlay::update() {
  const float dt = Time::delta_time();
  const Camera* cam = view ? view.get() : Camera::main(game_object().engine());
  for (Marker& m : markers_) {
    Image* image = m.image.get();
    if (!image || !image->game_object().active_self()) continue;
    m.age += dt;
    if (m.age >= m.time_to_show) {
      m.alpha = 0.0f;
      m.has_sender = false;
      m.sender.reset();
      image->game_object().set_active(false);
      continue;
    }
    place(m, cam);
  }
  if (flash_level_ > 0.0f) {
    // Drains at a fixed rate: the default 0.35 is gone in 0.45 seconds and a death's 0.7 in 0.9.
    // With flash_seconds at 0 the whole level goes in one update.
    const float step = flash_seconds > 0 ? flash_alpha * dt / flash_seconds : flash_level_;
    flash_level_ = std::max(0.0f, flash_level_ - step);
    apply_flash();
  }
}

std::vector<DamageIndicatorOverlay::MarkerView> DamageIndicatorOverlay::markers() const {
  std::vector<MarkerView> out;
  for (const Marker& m : markers_) {
    const Image* image = m.image.get();
    if (!image || !image->game_object().active_self()) continue;
    out.push_back({m.sender, m.angle, m.position, m.alpha, m.age});
  }
  return out;
}

}  // namespace ih
