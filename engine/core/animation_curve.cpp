/*
 * Evaluates a curve by finding the two keys around a time and blending their values and tangents
 * with a cubic. The ready-made curves are just key lists passed to the sorting constructor, and
 * evaluate() relies on that order for its binary search.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>

namespace ih {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

AnimationCurve AnimationCurve::ease_in_out() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

AnimationCurve AnimationCurve::ease_out() { return AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}}); }

AnimationCurve AnimationCurve::overshoot(float overshoot) {
  // The default 0.12 peaks at 1.12 at time 0.7, where flat tangents turn the curve back towards 1.
  return AnimationCurve({{0, 0, 2.5f, 2.5f}, {0.7f, 1 + overshoot, 0, 0}, {1, 1, 0, 0}});
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave a time strictly between the first and last keys, so `next` has a key
  // before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // For ease_in_out() at 0.25, t2 is 0.0625 and t3 0.015625, giving 0.1875 - 0.03125 = 0.15625.
  const float t = (time - a.time) / span;
  const float t2 = t * t, t3 = t2 * t;
  // Hermite basis: the tangents are slopes per unit of time, so they scale with the span.
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.out_tangent +
         (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.in_tangent;
}

}  // namespace ih
