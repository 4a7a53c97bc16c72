#pragma once
// UiDrawList: every graphic the canvases draw this moment, in draw order, with its screen
// rectangle. The renderer draws it front to back as listed; pointer hits search it from the
// end, so what is drawn on top is what a pointer hits.
//
// Order: canvases by sort order (ties in creation order), a nested canvas with
// override_sorting as a canvas of its own; within a canvas, hierarchy order (a parent before
// its children, earlier siblings before later ones). Inactive objects, disabled canvases and
// disabled graphics are left out.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace ih {

class Canvas;
class Engine;
class Graphic;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  /// Nearest canvas of the graphic (whose raycaster flag decides hits).
  Canvas* canvas = nullptr;
  Canvas* root_canvas = nullptr;
  int sort_order = 0;
  /// Rectangle in screen pixels (y up), scale included.
  Rect screen_rect;
  /// Pixels per canvas unit, for font sizes and outlines.
  float scale_factor = 1.0f;
  Color color;
  /// Degrees counter-clockwise the graphic is turned about its pivot (its transform's turn
  /// about z and its parents'). Images are drawn turned; hits still take the upright rectangle.
  float turn_degrees = 0.0f;
};

class UiDrawList {
 public:
  /// Builds the list over every active canvas of the engine.
  static std::vector<UiDrawItem> build(Engine& engine);
  /// Graphics under a screen point that take hits, top-most first.
  static std::vector<UiDrawItem> raycast_all(Engine& engine, Vec2 screen_point);
};

}  // namespace ih
