#include "game/aiming/crosshair_shape.h"

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/aiming/crosshair_look.h"

namespace ih {

namespace {

constexpr Vec2 k_dot_size{18, 18};
constexpr Vec2 k_ring_size{34, 34};
constexpr float k_bar_length = 12, k_bar_width = 4, k_bar_gap = 6;

}  // namespace

void CrosshairShape::start() {
  if (!image) image = Ref<Image>(get_component<Image>());
  late_update();
}

void CrosshairShape::show(CrosshairStyle style) {
  style_ = style;
  Image* main = image.get();
  if (!main) return;
  RectTransform& rt = RectTransform::of(main->game_object());
  const bool cross = style == CrosshairStyle::Cross;
  if (cross && !bars_[0]) {
    // Up, down, left, right of the centre, a gap left open where the shots go.
    const Vec2 offsets[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (size_t i = 0; i < bars_.size(); ++i) {
      const Vec2 d = offsets[i];
      const Vec2 size = d.x != 0 ? Vec2(k_bar_length, k_bar_width) : Vec2(k_bar_width, k_bar_length);
      Object& bar = game_object().engine().create_object("Bar" + std::to_string(i), &main->transform());
      RectTransform& bar_rt = RectTransform::of(bar);
      bar_rt.set_anchor_point({0.5f, 0.5f}, size);
      bar_rt.pivot = {0.5f, 0.5f};
      bar_rt.anchored_position = d * (k_bar_gap + k_bar_length * 0.5f);
      Image& bar_image = bar.add_component<Image>();
      bar_image.sprite = Sprite::make_shape(SpriteShape::Rect, size, "CrosshairBar");
      bar_image.raycast_target = false;
      bars_[i] = Ref<Image>(bar_image);
    }
  }
  for (const Ref<Image>& bar : bars_) {
    if (Image* b = bar.get()) b->game_object().set_active(cross);
  }
  // A cross draws with its bars alone.
  main->set_enabled(!cross);
  if (style == CrosshairStyle::Circle) {
    auto ring = std::make_shared<Sprite>(*Sprite::make_shape(SpriteShape::Arc, k_ring_size, "CrosshairRing"));
    ring->arc_degrees = 360.0f;
    ring->thickness = 0.22f;
    main->sprite = ring;
    rt.size_delta = k_ring_size;
  } else {
    main->sprite = Sprite::make_shape(SpriteShape::Circle, k_dot_size, "Crosshair");
    rt.size_delta = k_dot_size;
  }
}

void CrosshairShape::late_update() {
  const PlayerSettings& settings = PlayerSettings::of(game_object().engine());
  if (settings.revision() != revision_) {
    revision_ = settings.revision();
    show(CrosshairLook::of(settings).style);
  }
  const Image* main = image.get();
  if (!main || style_ != CrosshairStyle::Cross) return;
  for (const Ref<Image>& bar : bars_) {
    if (Image* b = bar.get()) b->color = main->color;
  }
}

}  // namespace ih
