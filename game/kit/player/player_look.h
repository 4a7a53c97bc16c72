#pragma once
// PlayerLook: turns the player with the mouse, the right stick or a touch drag: yaw on the
// body (the "Player" root), pitch on the camera, which stays within ±85 degrees. Turning is
// read back from the transforms every frame, so a spawn orientation or a weapon's recoil
// kick applied elsewhere is kept. Disabled at death; respawn enables it again.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Camera;
class Object;

class PlayerLook : public Component {
  IH_COMPONENT(PlayerLook)

 public:
  /// Turns about the vertical: the player's root (the parent's root when left empty).
  Ref<Object> body;
  /// Pitches: the camera's object (the first Camera below this object when left empty).
  Ref<Object> pivot;
  float min_pitch = -85.0f;   ///< degrees, looking up
  float max_pitch = 85.0f;    ///< degrees, looking down
  /// Degrees turned per mouse-axis unit at a look speed of 1. A mouse pixel is 0.1 units,
  /// so the default sensitivity (speed 4) turns 0.2 degrees per pixel: 360 in 1800 pixels.
  float degrees_per_unit = 0.5f;
  /// Field of view the look speed is tuned for; zoomed in, turning slows in proportion.
  float reference_fov = 60.0f;
  /// Pushing forward looks down; follows the player's setting every frame.
  bool invert_y = false;

  /// Look speed: twice the run-wide sensitivity (GameManager.SensitivityNew).
  static float look_speed();

  /// Turns by a look delta in mouse-axis units (x right, y up), as one frame's input does.
  void turn(Vec2 look_units);
  /// Degrees one mouse-axis unit turns now (sensitivity, zoom and, while aiming, the zoom
  /// sensitivity included).
  float degrees_per_look_unit() const;
  /// Kicks the view up (positive) and sideways, in degrees, within the pitch limits.
  void add_recoil(float up_degrees, float right_degrees = 0.0f);
  /// Current pitch of the pivot in degrees, positive looking down.
  float pitch() const;
  void set_pitch(float degrees);
  /// Current yaw of the body in degrees (0 faces +Z).
  float yaw() const;
  void set_yaw(float degrees);

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  Object* body_object() const;
  Object* pivot_object() const;
};

}  // namespace ih
