#pragma once
// ShadowView: the square of the world the sun's shadow map covers for one camera, seen along
// the light, and the matrix that takes world points into it. Pure math, tested without a GPU.
#include "engine/core/math.h"

namespace ih {

struct ShadowView {
  /// World to the light's clip space: -1..1 across the square and through its depth.
  Mat4 view_proj{1.0f};
  Vec3 centre{0, 0, 0};
  /// Half the side of the square, metres.
  float radius = 0;
};

/// A view `radius` metres about the ground ahead of a camera at `eye` looking along
/// `forward`, looking along `light_direction` through `depth` metres centred on it. The
/// centre snaps to whole texels of a `map_size` map, so shadow edges hold still while the
/// camera moves instead of crawling.
ShadowView fit_shadow_view(Vec3 eye, Vec3 forward, Vec3 light_direction, float radius, int map_size, float depth);

}  // namespace ih
