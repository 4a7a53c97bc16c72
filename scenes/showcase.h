#pragma once
// The showcase scene: a small lit, fogged yard of crates, pillars and capsule figures with a
// glowing beam, under a UI panel with English and Arabic text, a radial ring, a button and
// a slider. It shows every part of the desktop renderer until the game's own scenes exist.
// ShowcaseDirector is its one behaviour: it circles the camera and answers the controls.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class Engine;

/// Builds the showcase into the scene being loaded.
void build_showcase(Engine& engine);

class ShowcaseDirector : public Component {
  IH_COMPONENT(ShowcaseDirector)

 public:
  /// Point the camera circles and looks at.
  Vec3 orbit_centre{0, 1, 2};
  float orbit_radius = 14.0f;
  float orbit_height = 6.0f;
  /// Degrees per second; 0 holds the camera still.
  float orbit_speed = 6.0f;
  /// Where on the circle the camera is, in degrees (0 looks along +Z from -Z).
  float orbit_angle = 35.0f;

  /// Places the camera on the circle at the current angle.
  void place_camera();
  /// Slider: 0..1 of the fastest orbit.
  void set_orbit_speed(float fraction);
  /// Button: swaps the hero crate between its two materials.
  void swap_material();
  int swap_count() const { return swaps_; }

 protected:
  void start() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  int swaps_ = 0;
};

}  // namespace ih
