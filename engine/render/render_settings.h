#pragma once
// RenderSettings: the look of the world that is not tied to an object: ambient light,
// distance fog and the sky cameras clear to. Scene builders set what they need;
// reset() brings the defaults back.
#include "engine/core/math.h"
#include "engine/engine.h"

namespace ih {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public EngineService {
 public:
  explicit RenderSettings(Engine&) {}

  /// Light every surface gets regardless of the sun (the shadowed side's brightness).
  Color ambient_color{0.21f, 0.23f, 0.26f, 1.0f};
  bool fog = false;
  FogMode fog_mode = FogMode::ExponentialSquared;
  Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  /// Exponential modes.
  float fog_density = 0.01f;
  /// Linear mode: no fog before start, full fog from end on (world units from the camera).
  float fog_start_distance = 0.0f;
  float fog_end_distance = 300.0f;
  /// What cameras with Skybox clear flags fill the background with: this colour overhead,
  /// and with sky_gradient on a fade to sky_horizon_color at the horizon, the main light's
  /// disc (sun or moon) where it comes from and, at night, stars.
  Color sky_color{0.192f, 0.302f, 0.475f, 1.0f};
  bool sky_gradient = false;
  Color sky_horizon_color{0.5f, 0.5f, 0.5f, 1.0f};
  /// Angular radius of the main light's disc in degrees; 0 draws none.
  float sun_disc_size = 0.0f;
  Color sun_disc_color = Color::white();
  /// Share of the sky sprinkled with stars (0 = none), fading out towards the horizon.
  float sky_stars = 0.0f;

  /// How much of a surface at `distance` stays visible through the fog (1 = no fog).
  float fog_visibility(float distance) const;
  /// Back to the defaults above.
  void reset() { *this = RenderSettings(); }

 private:
  RenderSettings() = default;
};

}  // namespace ih
