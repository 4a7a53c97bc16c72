/*
 * show() builds or switches the parts of a style, and runs only when the settings' revision
 * changes; late_update() then places, sizes and colours them every frame. Both work from one eased
 * value, gap_, which follows the weapon's spread as gap_for() converts it to canvas units. The
 * main image serves as the dot or ring, and for a cross it is disabled but still carries the
 * colour the bars copy.
 */
#include "game/aiming/crosshair_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/aiming/MakeCrossHairRed.h"
#include "game/aiming/crosshair_look.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"

namespace ih {

namespace {

constexpr Vec2 k_dot_size{18, 18};
constexpr float k_bar_length = 12, k_bar_width = 4, k_bar_gap = 6;
constexpr float k_ring_width = 4;
/// The most the spread opens the crosshair, and how much of it is taken back over an enemy.
constexpr float k_max_gap = 90;
constexpr float k_target_squeeze = 0.3f;
/// Outlines stand this far round the bars, this dark.
constexpr float k_outline = 1.5f;
constexpr Color k_outline_colour{0.0f, 0.0f, 0.0f, 0.55f};
/// Down the iron sights the bars fade back this far; a scope hides them.
constexpr float k_aimed_alpha = 0.3f;

/// Up, down, left, right of the centre.
constexpr Vec2 k_offsets[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

}  // namespace

void CrosshairShape::start() {
  if (!image) image = Ref<Image>(get_component<Image>());
  late_update();
}

WeaponHolder* CrosshairShape::holder() {
  // Fills in aim as well as weapons, so late_update() calls this before it reads aim.
  if (!weapons || !aim) {
    if (Object* player = game_object().engine().find_with_tag("Player")) {
      if (!weapons) weapons = Ref<WeaponHolder>(player->get_component_in_children<WeaponHolder>(true));
      if (!aim) aim = Ref<MakeCrossHairRed>(player->get_component<MakeCrossHairRed>());
    }
  }
  return weapons.get();
}

void CrosshairShape::show(CrosshairStyle style) {
  style_ = style;
  Image* main = image.get();
  if (!main) return;
  RectTransform& rt = RectTransform::of(main->game_object());
  const bool cross = style == CrosshairStyle::Cross;
  // The bars are built the first time a cross is chosen; later style changes only switch them on
  // or off.
  if (cross && !bars_[0]) {
    // Four bars round the centre, a gap left open where the shots go; their outlines first,
    // so every bar draws over every outline.
    for (int pass = 0; pass < 2; ++pass) {
      const bool outline = pass == 0;
      for (size_t i = 0; i < bars_.size(); ++i) {
        const Vec2 d = k_offsets[i];
        Vec2 size = d.x != 0 ? Vec2(k_bar_length, k_bar_width) : Vec2(k_bar_width, k_bar_length);
        // The margin is added on both sides, so a 12 by 4 bar gets a 15 by 7 outline.
        if (outline) size += Vec2(2 * k_outline);
        Object& bar = game_object().engine().create_object((outline ? "Outline" : "Bar") + std::to_string(i),
                                                           &main->transform());
        RectTransform& bar_rt = RectTransform::of(bar);
        bar_rt.set_anchor_point({0.5f, 0.5f}, size);
        bar_rt.pivot = {0.5f, 0.5f};
        Image& bar_image = bar.add_component<Image>();
        bar_image.sprite = Sprite::make_shape(SpriteShape::Rect, size, outline ? "CrosshairOutline" : "CrosshairBar");
        bar_image.raycast_target = false;
        (outline ? outlines_ : bars_)[i] = Ref<Image>(bar_image);
      }
    }
  }
  for (const auto* set : {&bars_, &outlines_}) {
    for (const Ref<Image>& bar : *set) {
      if (Image* b = bar.get()) b->game_object().set_active(cross);
    }
  }
  // A cross draws with its bars alone.
  main->set_enabled(!cross);
  if (style == CrosshairStyle::Circle) {
    // The shape is copied before its arc and thickness are set, which leaves the sprite
    // make_shape() returned untouched. No size is set here because late_update() sizes the ring
    // every frame.
    auto ring = std::make_shared<Sprite>(*Sprite::make_shape(SpriteShape::Arc, {34, 34}, "CrosshairRing"));
    ring->arc_degrees = 360.0f;
    ring->thickness = 0.22f;
    main->sprite = ring;
  } else {
    main->sprite = Sprite::make_shape(SpriteShape::Circle, k_dot_size, "Crosshair");
    // Needed when coming from a ring, whose size followed the gap; nothing later resizes the dot.
    rt.size_delta = k_dot_size;
  }
}

float CrosshairShape::gap_for(float degrees) const {
  // The cone's edge where the view sees it: the canvas's half height spans half the field.
  const Camera* cam = Camera::main(game_object().engine());
  const float fov = cam ? cam->field_of_view : 60.0f;
  const Canvas* canvas = game_object().get_component_in_parent<Canvas>();
  const float half_height = canvas ? canvas->canvas_size().y * 0.5f : 540.0f;
  // With a 60 degree field and a half height of 540, a spread of 2 degrees gives 540 * 0.0349 /
  // 0.577, about 33 units. The clamps keep both tangents finite and the divisor above zero.
  return half_height * std::tan(glm::radians(std::clamp(degrees, 0.0f, 45.0f))) /
         std::tan(glm::radians(std::clamp(fov, 1.0f, 170.0f) * 0.5f));
}

void CrosshairShape::late_update() {
  const PlayerSettings& settings = PlayerSettings::of(game_object().engine());
  if (settings.revision() != revision_) {
    revision_ = settings.revision();
    show(CrosshairLook::of(settings).style);
  }
  Image* main = image.get();
  if (!main) return;

  const WeaponHolder* h = holder();
  const Weapon* w = h ? h->current_weapon() : nullptr;
  const bool scoped = h && h->scope_overlay_visible();
  const MakeCrossHairRed* looking = aim.get();
  const bool on_target = looking && looking->last_aim() == MakeCrossHairRed::Aim::Enemy;
  float open = w ? gap_for(w->current_spread()) : 0.0f;
  // Only the opening shrinks, not the base gap: an opening of 30 gives a goal of 36 off target and
  // 27 over an enemy.
  if (on_target) open *= 1.0f - k_target_squeeze;
  const float goal = std::clamp(k_bar_gap + open, k_bar_gap, k_max_gap);
  const float dt = game_object().engine().time().unscaled_delta_time();
  // The first pass jumps straight to the goal, which is never below 6. After that each frame
  // covers dt * 18 of what remains, about 0.3 at 60 frames per second, and the cap at 1 keeps a
  // long frame from overshooting.
  gap_ = gap_ <= 0.0f ? goal : gap_ + (goal - gap_) * std::min(1.0f, dt * 18.0f);

  // A scope has its own reticle.
  if (style_ != CrosshairStyle::Cross) main->set_enabled(!scoped);
  if (style_ == CrosshairStyle::Circle) {
    // The gap is a radius to the inside of the ring, so a gap of 6 gives a size of 2 * 6 + 2 * 4 =
    // 20.
    RectTransform::of(main->game_object()).size_delta = Vec2(2.0f * gap_ + 2.0f * k_ring_width);
  }
  if (style_ != CrosshairStyle::Cross) return;
  // The scope is tested first, so it hides the bars even while aiming would only fade them.
  const float alpha = scoped ? 0.0f : (h && h->is_aiming() ? k_aimed_alpha : 1.0f);
  for (size_t i = 0; i < bars_.size(); ++i) {
    // Bars are placed by their middle, hence the half length: with a gap of 6 the middle sits at
    // 12 and the bar spans 6 to 18.
    const Vec2 at = k_offsets[i] * (gap_ + k_bar_length * 0.5f);
    if (Image* b = bars_[i].get()) {
      b->rect_transform().anchored_position = at;
      // Alpha is multiplied in, so any transparency of the main image carries over to the bars.
      b->color = {main->color.r, main->color.g, main->color.b, main->color.a * alpha};
    }
    if (Image* o = outlines_[i].get()) {
      o->rect_transform().anchored_position = at;
      o->color = {k_outline_colour.r, k_outline_colour.g, k_outline_colour.b, k_outline_colour.a * alpha};
    }
  }
}

}  // namespace ih
