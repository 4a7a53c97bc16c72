#pragma once
// Image: a graphic that draws a sprite, whole or partly filled (health bars, reload rings,
// cooldown pies). The fill geometry helpers tell the renderer which part to draw.
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace ih {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Fill origins per method: Horizontal Left/Right, Vertical Bottom/Top, Radial360 from the
/// Bottom, Right, Top or Left edge.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

/// A radial fill as a pie: degrees counter-clockwise from +X (screen right), and a signed
/// sweep (negative when filling clockwise).
struct RadialFill {
  float start_degrees = 0;
  float sweep_degrees = 0;
};

class Image : public Graphic {
  IH_COMPONENT(Image)

 public:
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  bool fill_clockwise = true;
  /// Draw the sprite at its own aspect ratio inside the rectangle.
  bool preserve_aspect = false;

  FillMethod fill_method() const { return fill_method_; }
  /// Changing the method keeps the origin only when it is valid for the new method.
  void set_fill_method(FillMethod method);
  int fill_origin() const { return fill_origin_; }
  /// Clamped to the origins of the current method.
  void set_fill_origin(int origin);
  float fill_amount() const { return fill_amount_; }
  /// Clamped to 0..1 (NaN counts as 0).
  void set_fill_amount(float amount);

  /// Sizes the rectangle to the sprite's native size (anchors collapse to anchor_min).
  void set_native_size();

  /// Part of `rect` drawn by a Horizontal or Vertical fill (the whole rect otherwise).
  Rect filled_rect(const Rect& rect) const;
  /// Pie of a Radial360 fill.
  RadialFill radial_fill() const;
  /// Whether a point of `rect` is drawn, given the type and fill.
  bool fill_covers(const Rect& rect, Vec2 point) const;
  /// The rectangle the sprite occupies: `rect`, or fitted to the sprite's aspect around the
  /// pivot when preserve_aspect is set.
  Rect drawn_rect(const Rect& rect, Vec2 pivot) const;

 private:
  FillMethod fill_method_ = FillMethod::Radial360;
  int fill_origin_ = 0;
  float fill_amount_ = 1.0f;
};

}  // namespace ih
