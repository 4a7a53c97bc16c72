/*
 * Gives drawn elements their shared defaults: colour and tint multiply channel by channel, so a
 * white tint changes nothing, and canvas() searches upwards on each call instead of keeping a
 * pointer.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ih {

void Graphic::awake() { RectTransform::of(game_object()); }

Color Graphic::drawn_color() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

RectTransform& Graphic::rect_transform() const { return RectTransform::of(game_object()); }

Canvas* Graphic::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

bool Graphic::raycast(Vec2 screen_point, const Rect& screen_rect) const {
  return screen_rect.contains(screen_point);
}

}  // namespace ih
