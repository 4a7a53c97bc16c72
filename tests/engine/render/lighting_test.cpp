/*
 * Checks which light counts as the main one and how much fog leaves visible at a given distance.
 * The fog test changes one settings object step by step, so each block builds on the values set
 * before it, until reset() brings back the defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace ih::test {
namespace {

EngineOptions quiet() {
  return EngineOptions::quiet();
}

TEST(LightTest, MainIsTheFirstActiveEnabledDirectionalLight) {
  Engine engine(quiet());
  EXPECT_EQ(Light::main(engine), nullptr);
  Object& off = engine.create_object("Off");
  // This light and the hidden one come before the sun, so being first is not enough: the search
  // has to skip both.
  off.add_component<Light>().set_enabled(false);
  Object& hidden = engine.create_object("Hidden");
  hidden.add_component<Light>();
  hidden.set_active(false);
  Object& sun = engine.create_object("Sun");
  Light& light = sun.add_component<Light>();
  EXPECT_EQ(Light::main(engine), &light);

  // It shines along its forward axis.
  sun.transform().set_rotation(look_rotation(Vec3(0, -1, 1)));
  const Vec3 d = light.direction();
  EXPECT_NEAR(d.x, 0.0f, 1e-5f);
  EXPECT_NEAR(d.y, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(d.z, std::sqrt(0.5f), 1e-5f);
}

TEST(RenderSettingsTest, FogVisibilityPerMode) {
  Engine engine(quiet());
  RenderSettings& s = engine.service<RenderSettings>();
  EXPECT_FLOAT_EQ(s.fog_visibility(500.0f), 1.0f);  // fog off by default

  s.fog = true;
  s.fog_mode = FogMode::Linear;
  s.fog_start_distance = 10;
  s.fog_end_distance = 30;
  struct Case {
    float distance, visibility;
  };
  // Visibility falls linearly from start to end: at 20 it is (30 - 20) / (30 - 10) = 0.5. Outside
  // the span it is clamped, so -5 gives 1 and 99 gives 0.
  for (const Case c : {Case{0, 1}, Case{10, 1}, Case{20, 0.5f}, Case{30, 0}, Case{99, 0}, Case{-5, 1}}) {
    EXPECT_NEAR(s.fog_visibility(c.distance), c.visibility, 1e-6f) << "linear at " << c.distance;
  }
  s.fog_end_distance = 10;  // no span: a wall at the start distance
  // With start equal to end the linear formula would divide by zero. The wall includes its own
  // distance, so 10 is already hidden.
  EXPECT_FLOAT_EQ(s.fog_visibility(9.9f), 1.0f);
  EXPECT_FLOAT_EQ(s.fog_visibility(10.0f), 0.0f);

  s.fog_density = 0.1f;
  s.fog_mode = FogMode::Exponential;
  EXPECT_NEAR(s.fog_visibility(10), std::exp(-1.0f), 1e-6f);
  s.fog_mode = FogMode::ExponentialSquared;
  // Density times distance is squared before the exponential: (0.1 * 20)^2 = 4.
  EXPECT_NEAR(s.fog_visibility(20), std::exp(-4.0f), 1e-6f);
  // Squared fog is clearer up close and thicker far away than the plain exponential.
  EXPECT_GT(s.fog_visibility(5), std::exp(-0.5f));

  s.reset();
  EXPECT_FALSE(s.fog);
  EXPECT_FLOAT_EQ(s.fog_density, 0.01f);
}

}  // namespace
}  // namespace ih::test
