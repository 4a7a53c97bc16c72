#pragma once
// CosmeticRandom: numbers for looks only (a flash's roll, a spark's path, a shell's spin). It
// never draws from the engine's generator, so effects cannot change how a seeded mission plays;
// one per engine, so a fresh engine scatters its effects the same way every run.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/engine.h"

namespace ih {

class CosmeticRandom : public EngineService {
 public:
  explicit CosmeticRandom(uint32_t seed = 0x2545f491u) : state_(seed ? seed : 1u) {}
  explicit CosmeticRandom(Engine&) : CosmeticRandom() {}
  /// The one the effects of `engine` share.
  static CosmeticRandom& of(Engine& engine) { return engine.service<CosmeticRandom>(); }

  /// 0..1.
  float value() {
    // xorshift32: plenty for scattering sparks.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0xffffff);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  /// A direction within `spread` (0 straight along `axis`, 1 any way into its half space).
  Vec3 around(const Vec3& axis, float spread);

 private:
  uint32_t state_;
};

}  // namespace ih
