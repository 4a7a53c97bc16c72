#pragma once
// Particle: one short-lived speck of an effect that moves itself (velocity, gravity, drag),
// grows, changes colour and removes its object at the end of its life. What it looks like
// depends on its renderer: a camera-facing puff (smoke, dust, blood) or a streak along its
// path (a spark) when its object draws a line, a tumbling piece (a spent case, a chip of
// debris) when it draws a mesh.
#include "engine/core/component.h"
#include "engine/engine.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace ih {

class Engine;

class Particle : public Component {
  IH_COMPONENT(Particle)

 public:
  enum class Shape { Puff, Streak, Piece };

  Shape shape = Shape::Puff;
  Vec3 velocity{0};
  /// Downward acceleration (negative rises, like warm smoke).
  float gravity = 0.0f;
  /// Share of the speed lost per second.
  float drag = 0.0f;
  /// Degrees a second a piece tumbles about each axis.
  Vec3 spin{0};
  float lifetime = 1.0f;
  /// Puff width or streak width at birth and death, metres (a piece's scale factor).
  float start_size = 0.1f, end_size = 0.1f;
  /// A streak's length per metre a second of speed.
  float stretch = 0.02f;
  Color start_color = Color::white(), end_color{1, 1, 1, 0};
  /// The height a falling piece stops at (it comes to rest on the ground); none when lower
  /// than every floor.
  float floor = -1e9f;

  float age() const { return age_; }

  /// A puff or streak: a camera-facing strip of `material` (its texture gives the shape).
  static Particle& spawn_strip(Engine& engine, Shape shape, const Vec3& position, const MaterialRef& material);
  /// A piece: a mesh of `kind` (a MeshKind), `scale` big, drawn with `material`.
  static Particle& spawn_piece(Engine& engine, int kind, const Vec3& position, const Vec3& scale,
                               const MaterialRef& material);

 protected:
  void start() override;
  void late_update() override;
  void on_destroy() override;

 private:
  /// Puts the strip or the piece where its age and place say.
  void draw();

  float age_ = 0.0f;
  bool counted_ = false;
  Vec3 base_scale_{1, 1, 1};
};

/// Particles alive in an engine; effects spawn fewer once there are many.
class ParticleCount : public EngineService {
 public:
  explicit ParticleCount(Engine&) {}
  int alive = 0;
  /// Past this many alive, effects leave out their optional particles.
  static constexpr int k_budget = 260;
  bool crowded() const { return alive >= k_budget; }
};

}  // namespace ih
