#pragma once
// Geometry the UI pass draws, worked out without OpenGL so it can be tested on its own:
// fill crops, the radial fill polygon, text placement and the immediate-mode GUI's
// top-left rectangles.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace ih {

/// A screen rectangle and the part of the texture it shows.
struct UvQuad {
  Rect rect;
  Rect uv{0, 0, 1, 1};
};

/// Corner on the screen and in the texture.
struct UiVertex {
  Vec2 position{0, 0};
  Vec2 uv{0, 0};
};

/// The corners of `rect` with those of `uv`, in fan order from the bottom left.
std::vector<UiVertex> quad_corners(const Rect& rect, const Rect& uv);
/// `points` turned by `degrees` counter-clockwise (y up) about `centre`.
std::vector<UiVertex> turned(std::vector<UiVertex> points, Vec2 centre, float degrees);

/// Where `part` (a crop of `full`) lies in the texture that `uv` maps over `full`.
Rect crop_uv(const Rect& full, const Rect& part, const Rect& uv = {0, 0, 1, 1});

/// The quad a Horizontal or Vertical fill draws: `filled` is Image::filled_rect(full).
UvQuad linear_fill_quad(const Rect& full, const Rect& filled, const Rect& uv = {0, 0, 1, 1});

/// Outline of a radial fill inside `rect` as a convex-per-triangle fan: the centre first,
/// then the rim from the start angle through every corner passed to the end angle. Angles
/// are those of Image::radial_fill (degrees counter-clockwise from +X about the centre, in
/// screen pixels, so a pointer hit and the picture agree). Empty for a zero sweep; the
/// four corners (no centre) for a full turn.
std::vector<Vec2> radial_fill_polygon(const Rect& rect, const RadialFill& fill);

/// Fan vertices with uvs: each point mapped through `uv` by its place in `rect`.
std::vector<UiVertex> with_uvs(const std::vector<Vec2>& points, const Rect& rect,
                               const Rect& uv = {0, 0, 1, 1});

/// Box of `size` placed in `area` at one of the nine anchors, on whole pixels.
Rect anchored_box(const Rect& area, Vec2 size, TextAnchor anchor);

/// A rectangle with a top-left origin and y down, in a screen `screen_height` pixels high,
/// turned into the UI's bottom-left, y-up pixels.
Rect top_left_to_screen(const Rect& rect, float screen_height);

}  // namespace ih
