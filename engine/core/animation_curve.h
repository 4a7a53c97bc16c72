#pragma once
// AnimationCurve: a value over time given by keys with tangents (cubic Hermite between keys),
// as the interface's slide and scale animations ease by. Before the first key and after the
// last the curve holds the end values.
#include <vector>

namespace ih {

struct CurveKey {
  float time = 0;
  float value = 0;
  float in_tangent = 0;
  float out_tangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys);

  /// 0 at 0 to 1 at 1 in a straight line.
  static AnimationCurve linear();
  /// 0 at 0 to 1 at 1, slow at both ends.
  static AnimationCurve ease_in_out();
  /// 0 at 0 to 1 at 1, fast at first and settling gently.
  static AnimationCurve ease_out();
  /// 0 at 0 to 1 at 1, passing beyond 1 by `overshoot` before it settles (a pop).
  static AnimationCurve overshoot(float overshoot = 0.12f);

  /// The value at `time`; 0 for a curve without keys.
  float evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace ih
