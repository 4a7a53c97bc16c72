/*
 * Every late update turns the tracked soldiers into dots drawn from a reusable pool. The roster is
 * rebuilt only every refresh_frames frames, while positions, colours and life are read anew each
 * time. Dots are handed out from index 0 upwards and those left over are hidden, which also clears
 * the radar when there is no player or the mode shows none.
 */
#include "game/aiming/RadarOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/kit/soldiers/soldier.h"
#include "game/mission/GameManager.h"

namespace ih {

namespace {
constexpr int k_campaign = 0;
}  // namespace

Object* RadarOverlay::player_object() {
  if (!player) player = Ref<Object>(game_object().engine().find_with_tag("Player"));
  return player.get();
}

float RadarOverlay::effective_rim_radius() const {
  if (rim_radius > 0) return rim_radius;
  const RectTransform* rt = game_object().get_component<RectTransform>();
  if (!rt) return 100.0f;
  const Vec2 size = rt->size();
  // A radar of 200 by 180 with dots of 14 gives 90 - 14 = 76.
  return std::max(0.0f, 0.5f * std::min(size.x, size.y) - dot_size);
}

Vec2 RadarOverlay::radar_point(const Vec3& from, const Vec3& forward, const Vec3& world) const {
  Vec3 ahead{forward.x, 0, forward.z};
  const float len = glm::length(ahead);
  // Height is dropped from the heading; looking straight up or down leaves almost no length, so
  // world z stands in rather than dividing by zero.
  ahead = len > 1e-5f ? ahead / len : Vec3(0, 0, 1);
  const Vec3 right{ahead.z, 0, -ahead.x};
  const Vec3 d = world - from;
  Vec2 metres{glm::dot(d, right), glm::dot(d, ahead)};
  const float distance = glm::length(metres);
  if (distance > range && distance > 0) metres *= range / distance;  // beyond range: on the rim
  // With range 80 and rim 76, a soldier 40 metres ahead lands at (0, 38), and one 100 metres ahead
  // is first pulled in to 80 and lands at (0, 76).
  return range > 0 ? metres * (effective_rim_radius() / range) : Vec2(0, 0);
}

void RadarOverlay::refresh_roster() {
  tracked_.clear();
  for (Object* o : game_object().engine().find_objects_with_tag("Flesh")) {
    if (Soldier* s = o->get_component<Soldier>(); s && !s->is_dead()) tracked_.push_back({Ref<Soldier>(s)});
  }
}

Image& RadarOverlay::dot(size_t index) {
  if (dots_.size() <= index) dots_.resize(index + 1);
  // A slot is filled again if its image has gone; otherwise the same dot is reused.
  if (Image* existing = dots_[index].get()) return *existing;
  Transform& parent = dots_root ? dots_root->transform() : transform();
  Object& o = game_object().engine().create_object("Blip", &parent);
  RectTransform::of(o).set_anchor_point({0.5f, 0.5f}, {dot_size, dot_size});
  Image& image = o.add_component<Image>();
  image.sprite = Sprite::make_shape(SpriteShape::Circle, {16, 16}, "RadarBlip");
  image.raycast_target = false;
  dots_[index] = Ref<Image>(image);
  return image;
}

void RadarOverlay::late_update() {
  const bool shown = !campaign_only || GameManager::ModeNum == k_campaign;
  if (Object* c = content.get(); c && c->active_self() != shown) c->set_active(shown);
  size_t used = 0;
  Object* p = shown ? player_object() : nullptr;
  if (p) {
    // Starts at 0, so the first frame with a player looks up the roster at once; the count stands
    // still while the radar is hidden.
    if (--frames_to_refresh_ <= 0) {
      refresh_roster();
      frames_to_refresh_ = std::max(1, refresh_frames);
    }
    const Vec3 from = p->transform().position();
    const Vec3 forward = p->transform().forward();
    for (const Tracked& t : tracked_) {
      const Soldier* s = t.soldier.get();
      // The roster can be some frames old, so soldiers that have since died, vanished or been
      // switched off are passed over here.
      if (!s || s->is_dead() || !s->game_object().active_in_hierarchy()) continue;
      Image& image = dot(used++);
      image.color = s->IsCompanion ? companion_color : enemy_color;
      image.rect_transform().anchored_position = radar_point(from, forward, s->transform().position());
      if (!image.game_object().active_self()) image.game_object().set_active(true);
    }
  }
  for (size_t i = used; i < dots_.size(); ++i) {
    if (Image* image = dots_[i].get(); image && image->game_object().active_self()) image->game_object().set_active(false);
  }
}

std::vector<RadarOverlay::Blip> RadarOverlay::blips() const {
  std::vector<Blip> out;
  for (const auto& ref : dots_) {
    const Image* image = ref.get();
    if (!image || !image->game_object().active_in_hierarchy()) continue;
    // The side is told from the dot's colour alone, so companion_color and enemy_color must
    // differ.
    out.push_back({image->rect_transform().anchored_position, image->color == companion_color});
  }
  return out;
}

}  // namespace ih
