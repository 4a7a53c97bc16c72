#pragma once
// The soldier figure's pose as a pure function of what the soldier is doing: where the legs,
// arms, chest, head and rifle stand in the model's frame (feet on the ground at the origin,
// facing +Z, +X to its right). SoldierAnimator fills in the action each frame and moves the
// parts there; the tests check the pose on its own.
#include "engine/core/math.h"

namespace ih {

/// What the figure is doing this frame.
struct FigureAction {
  float speed = 0.0f;        ///< metres a second over the ground
  Vec2 heading{0, 1};        ///< unit direction of travel, model frame (x right, y forward)
  float gait_phase = 0.0f;   ///< 0..1 through a stride
  float aim = 0.0f;          ///< 0 rifle held low, 1 at the shoulder
  float aim_pitch = 0.0f;    ///< degrees above the horizon the rifle points while aimed
  float crouch = 0.0f;       ///< 0 standing, 1 crouched
  float recoil = 0.0f;       ///< kick of the last shots, 0 (none) to about 1.5
  Vec2 flinch{0, 0};         ///< push of the last hit, model frame (x right, y forward), length 0..1
  float clock = 0.0f;        ///< seconds: breathing and the idle sway
  float death = -1.0f;       ///< seconds since it died; negative while alive
  Vec2 fall{0, -1};          ///< unit direction the body falls in, model frame
};

/// The figure's proportions and how its rifle is held.
struct FigureShape {
  float hip_height = 0.94f;       ///< pelvis centre above the ground, standing
  float hip_width = 0.1f;         ///< hip joints either side of the centre
  float thigh = 0.45f, shin = 0.45f;
  float ankle = 0.09f;            ///< ankle above the sole
  float waist = 0.08f;            ///< chest origin above the pelvis centre
  Vec3 shoulder{0.2f, 0.42f, 0.0f};  ///< right shoulder from the chest origin (left is mirrored)
  Vec3 neck{0.0f, 0.6f, 0.02f};      ///< head centre from the chest origin
  float upper_arm = 0.31f, forearm = 0.29f;
  /// Where the support hand holds the rifle and where its butt is, rifle frame (the grip is
  /// the origin, the barrel along +Z).
  Vec3 support_grip{0.0f, -0.01f, 0.27f};
  Vec3 butt{0.0f, -0.02f, -0.24f};
  /// How far the head drops when crouched: the soldier's crouch drop, so the head zone stays
  /// on the head. The lean is the chest's.
  float crouch_drop = 0.5f;
  float crouch_lean = 16.0f;
};

/// A limb from its root (shoulder or hip) through the middle joint (elbow or knee) to its end
/// (hand or ankle).
struct FigureLimb {
  Vec3 root{0}, joint{0}, end{0};
};

/// Every moving part, model frame. Index 0 of the pairs is the left side, 1 the right.
struct FigurePose {
  Vec3 hips{0};
  Quat pelvis{1, 0, 0, 0};
  Vec3 chest{0};
  Quat chest_rotation{1, 0, 0, 0};
  Vec3 head{0};
  Quat head_rotation{1, 0, 0, 0};
  Vec3 gun{0};                 ///< the rifle's grip
  Quat gun_rotation{1, 0, 0, 0};
  FigureLimb arms[2], legs[2];
  Quat feet[2]{{1, 0, 0, 0}, {1, 0, 0, 0}};
  /// The whole model relative to the soldier: it topples over at death.
  Vec3 body_offset{0};
  Quat body_rotation{1, 0, 0, 0};
};

/// Strides per second at a running speed (a stride is two steps).
float figure_stride_rate(float speed);
/// Seconds from a death to the body lying still.
inline constexpr float k_figure_fall_seconds = 0.95f;

/// The pose of a figure of `shape` doing `action`.
FigurePose pose_figure(const FigureAction& action, const FigureShape& shape = {});

/// The middle joint of a two-segment limb from `root` towards `target`, bent towards `pole`;
/// `end` receives where the limb ends (the target, or as near as the limb reaches).
Vec3 solve_limb(const Vec3& root, const Vec3& target, float upper, float lower, const Vec3& pole, Vec3& end);

}  // namespace ih
