/*
 * Computes the visible share from 1 (clear) to 0 (hidden) along the chosen fog curve.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace ih {

float RenderSettings::fog_visibility(float distance) const {
  if (!fog) return 1.0f;
  const float d = std::max(distance, 0.0f);
  switch (fog_mode) {
    case FogMode::Linear: {
      const float span = fog_end_distance - fog_start_distance;
      // An empty or reversed span becomes a hard edge, avoiding a division by zero.
      if (span <= 0) return d < fog_start_distance ? 1.0f : 0.0f;
      return std::clamp((fog_end_distance - d) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential:
      return std::clamp(std::exp(-fog_density * d), 0.0f, 1.0f);
    case FogMode::ExponentialSquared: {
      const float k = fog_density * d;
      // Density 0.01 at distance 100 gives k = 1, so about 0.37.
      return std::clamp(std::exp(-k * k), 0.0f, 1.0f);
    }
  }
  return 1.0f;
}

}  // namespace ih
