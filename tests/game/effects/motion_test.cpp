// The components that keep an object moving: stepped turning, spinning, turning about a named
// axis and a steady drift, each checked frame by frame at 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/effects/ConstantTransform.h"
#include "game/effects/Rotate_z_axis.h"
#include "game/effects/StepRotation.h"
#include "game/effects/rotate.h"
#include "game/effects/rotate1.h"

namespace ih {
namespace {

/// Degrees of `q`'s turn about the vertical, -180..180 (0 faces +Z, 90 faces +X).
float yaw_of(const Quat& q) {
  const Vec3 f = q * k_forward;
  return glm::degrees(std::atan2(f.x, f.z));
}

/// Smallest difference between two headings, degrees.
float heading_gap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

/// The angle between two rotations, degrees.
float angle_between(const Quat& a, const Quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

TEST(StepRotation, WithTheDefaultsTurnsAQuarterEveryQuarterSecondEasingIntoEachStep) {
  Engine engine{EngineOptions::quiet()};
  Object& dish = engine.create_object("Dish");
  StepRotation& step = dish.add_component<StepRotation>();

  // Frames at which a new step is chosen, and the heading each one aims at.
  std::vector<int> step_frames;
  std::vector<float> headings;
  Quat target = step.targetRotation;
  for (int frame = 1; frame <= 120; ++frame) {
    engine.step_frame();
    if (step.targetRotation != target) {
      target = step.targetRotation;
      step_frames.push_back(frame);
      headings.push_back(yaw_of(target));
      // The dish has all but settled on the step before.
      if (headings.size() >= 2) {
        EXPECT_LT(heading_gap(yaw_of(dish.transform().rotation()), headings[headings.size() - 2]), 8.0f)
            << "frame " << frame;
      }
    }
  }
  ASSERT_EQ(step_frames.size(), 8u) << "two seconds hold eight steps";
  const float expected[] = {90, 180, 270, 0, 90, 180, 270, 0};
  for (size_t k = 0; k < step_frames.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    EXPECT_EQ(step_frames[k], 15 * static_cast<int>(k + 1));  // a quarter second of 60 frames
    EXPECT_LT(heading_gap(headings[k], expected[k]), 1e-3f);
  }
  EXPECT_NEAR(step.i, 0.0f, 1e-5f);  // the turn wraps round after the fourth step
  // It turns about the vertical only.
  EXPECT_NEAR(glm::dot(dish.transform().up(), k_up), 1.0f, 1e-5f);
}

TEST(StepRotation, EasesATenthOfTheFrameTimeTimesTenOfTheWayEachFrame) {
  Engine engine{EngineOptions::quiet()};
  Object& dish = engine.create_object("Dish");
  StepRotation& step = dish.add_component<StepRotation>();
  step.delay = 100;  // no new step while we watch
  step.targetRotation = quat_from_euler({0, 90, 0});
  engine.step_frame();
  // One frame of 1/60 s covers 10/60 of the angle left.
  EXPECT_NEAR(yaw_of(dish.transform().rotation()), 90.0f / 6.0f, 1e-2f);
  engine.run_frames(59);
  EXPECT_LT(angle_between(dish.transform().rotation(), step.targetRotation), 0.01f);
}

TEST(Rotate, SpinsAThousandDegreesASecondAboutItsOwnZ) {
  Engine engine{EngineOptions::quiet()};
  Object& spinner = engine.create_object("Spinner");
  spinner.transform().set_euler_angles({0, 90, 0});  // its own z now lies along the world's x
  spinner.add_component<Rotate>();
  engine.run_frames(6);  // a tenth of a second: 100 degrees
  const Quat expected = quat_from_euler({0, 90, 0}) * quat_from_euler({0, 0, 100});
  EXPECT_LT(angle_between(spinner.transform().rotation(), expected), 0.05f);
  EXPECT_NEAR(glm::dot(spinner.transform().forward(), k_right), 1.0f, 1e-4f);  // about its own z
}

// Both components turn alike; only `rotate` complains about an axis it does not know.
struct Case {
  const char* axis;
  Vec3 expected_euler_per_second;  // about the object's own axes
};

constexpr float k_frames_per_second = 60;
const Case k_axis_cases[] = {
    {"y", {0, 10 * k_frames_per_second, 0}},  // ten degrees a frame: 600 a second
    {"x", {10, 0, 0}},
    {"z", {0, 0, 10}},
    {"-x", {-10, 0, 0}},
    {"-z", {0, 0, -10}},
    {"Y", {0, 0, 0}},  // case counts: nothing turns
    {"", {0, 0, 0}},
};

template <class Turner>
void check_axis_turning(bool logs_unknown_axis) {
  for (const Case& c : k_axis_cases) {
    SCOPED_TRACE(std::string("rotate_along \"") + c.axis + "\"");
    Engine engine{EngineOptions::quiet()};
    Object& fan = engine.create_object("Fan");
    Turner& turner = fan.add_component<Turner>();
    turner.rotate_along = c.axis;
    EXPECT_EQ(turner.speed, 10.0f);
    const int frames = 15;  // a quarter second
    engine.run_frames(frames);
    const Vec3 per_frame = c.expected_euler_per_second / k_frames_per_second;
    Quat expected{1, 0, 0, 0};
    for (int f = 0; f < frames; ++f) expected = expected * quat_from_euler(per_frame);
    EXPECT_LT(angle_between(fan.transform().rotation(), expected), 0.05f);

    const bool known = c.expected_euler_per_second != Vec3(0);
    const std::string complaint = "please! check your cordinate for rotating for Fan";
    int complaints = 0;
    for (const LogLine& line : engine.log().lines()) complaints += line.text == complaint;
    EXPECT_EQ(complaints, !known && logs_unknown_axis ? frames : 0);
  }
}

TEST(rotate, TurnsAboutTheNamedAxisAndLogsAnUnknownAxisEveryFrame) { check_axis_turning<rotate>(true); }

TEST(rotate1, TurnsLikeRotateButHoldsStillQuietlyOnAnUnknownAxis) { check_axis_turning<rotate1>(false); }

TEST(ConstantTransform, MovesAndTurnsBySecondsInTheSpacesItIsGiven) {
  struct Drift {
    Vec3 translation;
    Space translation_space;
    Vec3 rotation;
    Space rotation_space;
    Vec3 position_after;  // one second, starting at the origin turned to face +X
    Vec3 forward_after;
  } cases[] = {
      {{0, 0, 2}, Space::World, {}, Space::World, {0, 0, 2}, {1, 0, 0}},
      {{0, 0, 2}, Space::Self, {}, Space::World, {2, 0, 0}, {1, 0, 0}},  // its own +Z is the world's +X
      {{}, Space::World, {0, 0, 90}, Space::World, {0, 0, 0}, {0, 1, 0}},  // about the world's z
      {{}, Space::World, {0, 0, 90}, Space::Self, {0, 0, 0}, {1, 0, 0}},   // about its own z: rolls only
      {{}, Space::World, {90, 0, 0}, Space::Self, {0, 0, 0}, {0, -1, 0}},  // pitches down
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Drift& c = cases[k];
    SCOPED_TRACE("case " + std::to_string(k));
    Engine engine{EngineOptions::quiet()};
    Object& cloud = engine.create_object("Cloud");
    cloud.transform().set_euler_angles({0, 90, 0});
    ConstantTransform& drift = cloud.add_component<ConstantTransform>();
    drift.translation = c.translation;
    drift.translationSpace = c.translation_space;
    drift.rotation = c.rotation;
    drift.rotationSpace = c.rotation_space;
    engine.run_frames(60);
    EXPECT_LT(glm::distance(cloud.transform().position(), c.position_after), 1e-3f);
    EXPECT_LT(glm::distance(cloud.transform().forward(), c.forward_after), 2e-3f);
  }
  // Scaled time: a paused game holds it still.
  Engine engine{EngineOptions::quiet()};
  Object& cloud = engine.create_object("Cloud");
  cloud.add_component<ConstantTransform>().translation = {1, 0, 0};
  engine.time().set_time_scale(0);
  engine.run_frames(30);
  EXPECT_EQ(cloud.transform().position(), Vec3(0));
}

}  // namespace
}  // namespace ih
