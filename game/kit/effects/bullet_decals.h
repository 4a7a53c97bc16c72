#pragma once
// BulletDecals: the holes bullets leave in walls and on the ground, and the burnt patches of
// blasts. A mark stays a while, then fades away; past a set number the oldest is taken for
// the next one, so a long fight never piles them up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/engine.h"
#include "engine/render/material.h"

namespace ih {

class BulletDecals : public EngineService {
 public:
  explicit BulletDecals(Engine& engine) : engine_(engine) {}
  static BulletDecals& of(Engine& engine) { return engine.service<BulletDecals>(); }

  /// Most holes shown at once.
  static constexpr int k_most = 48;
  /// Seconds a hole stays fully dark, and the seconds it then takes to fade out.
  static constexpr float k_hold_seconds = 9.0f;
  static constexpr float k_fade_seconds = 3.0f;

  /// A hole at `point` on a surface facing `normal`.
  void add(const Vec3& point, const Vec3& normal);
  /// A burnt patch `radius` across its middle at `point` on a surface facing `normal`.
  void add_scorch(const Vec3& point, const Vec3& normal, float radius);
  /// Holes on show now.
  int count() const;

 private:
  /// Takes a mark (a new one, or the oldest) and lays it at `point` with `look`, `size` wide.
  void place(const Vec3& point, const Vec3& normal, const MaterialRef& look, float size);

  Engine& engine_;
  std::vector<Ref<Object>> holes_;
  size_t next_ = 0;
};

/// Fades its hole out after its time and then switches it off until it is used again.
class BulletDecal : public Component {
  IH_COMPONENT(BulletDecal)

 public:
  /// Starts the hole's time again.
  void restart();
  float age() const { return age_; }

 protected:
  void update() override;

 private:
  float age_ = 0.0f;
};

}  // namespace ih
