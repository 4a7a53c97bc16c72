/*
 * Samples the ready-made animation curves and checks what they share: 0 at time 0, 1 at time 1,
 * and the end values held outside that range. Their differences are tested by a band for the
 * middle value and a few single samples.
 */
#include <gtest/gtest.h>

#include "engine/core/animation_curve.h"

namespace ih::test {
namespace {

TEST(AnimationCurve, EasesFromItsFirstKeyToItsLastAndHoldsBeyond) {
  const struct {
    const char* name;
    AnimationCurve curve;
    // Inclusive bounds for the value at 0.5: linear gets a narrow band for rounding, while
    // overshoot may already be above 1 there.
    float at_half_low, at_half_high;
  } cases[] = {{"linear", AnimationCurve::linear(), 0.499f, 0.501f},
               {"ease in and out", AnimationCurve::ease_in_out(), 0.499f, 0.501f},
               {"ease out", AnimationCurve::ease_out(), 0.6f, 0.8f},
               {"overshoot", AnimationCurve::overshoot(), 0.8f, 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.curve.evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.curve.evaluate(1), 1);
    EXPECT_FLOAT_EQ(c.curve.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.curve.evaluate(3), 1);
    EXPECT_GE(c.curve.evaluate(0.5f), c.at_half_low);
    EXPECT_LE(c.curve.evaluate(0.5f), c.at_half_high);
  }
  EXPECT_FLOAT_EQ(AnimationCurve::linear().evaluate(0.25f), 0.25f);
  EXPECT_LT(AnimationCurve::ease_in_out().evaluate(0.1f), 0.1f) << "slow at the start";
  EXPECT_GT(AnimationCurve::overshoot(0.12f).evaluate(0.7f), 1.1f) << "passes beyond its end";
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(0.5f), 0) << "a curve without keys";
}

}  // namespace
}  // namespace ih::test
