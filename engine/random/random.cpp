#include "engine/random/random.h"

#include <algorithm>

#include "engine/engine.h"

namespace ih {

int RandomGenerator::range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely and the sequence portable.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float RandomGenerator::value() {
  return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float RandomGenerator::range(float min, float max) {
  // Rounding could step a hair past the bounds; both are included, nothing beyond.
  const float v = min + (max - min) * value();
  return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

int Random::range(int min, int max) { return Engine::current().random().range(min, max); }
float Random::range(float min, float max) { return Engine::current().random().range(min, max); }
float Random::value() { return Engine::current().random().value(); }
void Random::init_state(uint32_t seed) { Engine::current().random().seed(seed); }

}  // namespace ih
