#pragma once
// The engine's one seedable random generator.
#include <cstdint>
#include <random>

namespace ih {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 5489u) : engine_(seed) {}
  void seed(uint32_t seed) { engine_.seed(seed); }
  /// Integer in [min, max): the upper bound is excluded; min when the range is empty.
  int range(int min, int max);
  /// Float in [min, max]: both bounds included.
  float range(float min, float max);
  /// Float in [0, 1], both included.
  float value();

 private:
  std::mt19937 engine_;
};

/// Façade over the current engine's generator.
struct Random {
  static int range(int min, int max);
  static float range(float min, float max);
  static float value();
  static void init_state(uint32_t seed);
};

}  // namespace ih
