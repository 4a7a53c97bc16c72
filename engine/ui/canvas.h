#pragma once
// Canvas: the root of a UI hierarchy drawn over the screen. Its elements are laid out in a
// reference resolution and scaled to the screen size it is drawn at; a nested canvas lays
// out inside its parent and, with override_sorting, draws in its own sort order.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace ih {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
  IH_COMPONENT(Canvas)

 public:
  CanvasScaleMode scale_mode = CanvasScaleMode::ScaleWithScreenSize;
  /// Layout size the elements are designed for.
  Vec2 reference_resolution{1920, 1080};
  /// Scale used by ConstantPixelSize.
  float constant_scale_factor = 1.0f;
  /// Higher sort orders draw on top (and take pointer hits first).
  int sort_order = 0;
  /// Nested canvases only: draw in their own sort order instead of in hierarchy order.
  bool override_sorting = false;
  /// Whether its graphics take pointer hits at all (a HUD overlay may let them through).
  bool raycaster_enabled = true;
  /// Screen size in pixels the canvas is drawn at: the application's screen size when it
  /// wakes, then kept at the window size by the backend.
  Vec2 screen_size{1920, 1080};

  /// 0 matches the width to the reference, 1 the height; values in between blend
  /// logarithmically. Clamped to 0..1.
  float match_width_or_height() const { return match_; }
  void set_match_width_or_height(float match);

  /// Pixels per canvas unit (a nested canvas uses its root's).
  float scale_factor() const;
  /// Size of the root canvas in canvas units: the screen divided by the scale factor.
  Vec2 canvas_size() const;
  /// The whole root canvas in screen pixels.
  Rect pixel_rect() const;

  /// True when no ancestor carries a Canvas.
  bool is_root() const;
  /// The topmost canvas of this hierarchy (itself when root).
  Canvas& root_canvas();
  const Canvas& root_canvas() const;
  /// Sort order it draws in: its own when root or overriding, else its parent canvas's.
  int effective_sort_order() const;

 protected:
  void awake() override;

 private:
  float match_ = 0.0f;
};

}  // namespace ih
