#pragma once
// Graphic: base of everything a canvas draws (images, raw images, texts). It holds the
// colour, the tint a Selectable applies on top, and whether pointer hits stop on it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace ih {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Hits stop on this graphic (and reach its handlers); off lets them pass through.
  bool raycast_target = true;
  /// Multiplier set by a Selectable's colour transition.
  Color tint = Color::white();

  /// Colour the renderer draws: color times tint.
  Color drawn_color() const;
  RectTransform& rect_transform() const;
  /// Nearest canvas at or above, or null (then nothing draws it).
  Canvas* canvas() const;
  /// Whether a screen point hits it; the default is the whole rectangle.
  virtual bool raycast(Vec2 screen_point, const Rect& screen_rect) const;

 protected:
  void awake() override;
};

}  // namespace ih
