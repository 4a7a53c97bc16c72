// Turning a model by dragging across its stage, through the event system as the mouse does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/RotatingCharacters.h"

namespace ih {
namespace {

float yaw(const Object& o) {
  const Vec3 f = o.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

TEST(RotatingCharacters, EachDragStepTurnsTheModelTenDegreesAgainstTheDrag) {
  Engine engine{EngineOptions::quiet()};
  Object& model = engine.create_object("Model");
  Object& canvas = engine.create_object("Canvas");
  canvas.add_component<Canvas>();
  RectTransform::of(canvas);
  Object& stage = engine.create_object("Stage", &canvas.transform());
  RectTransform::of(stage).stretch_to_parent();
  stage.add_component<Image>().color = {0, 0, 0, 0};
  auto& turner = stage.add_component<RotatingCharacters>();
  turner.Character = Ref<Object>(model);
  EventSystem& events = engine.create_object("EventSystem").add_component<EventSystem>();
  events.process_input = false;
  engine.step_frame();

  struct Step {
    Vec2 to;
    float yaw_after;
  } steps[] = {
      {{960, 540}, 0},      // the press
      {{990, 540}, -10},    // right: one step one way
      {{990, 700}, -10},    // straight up: nothing, and the point is kept
      {{1000, 700}, -20},
      {{900, 700}, -10},    // left: one step back, however far
      {{850, 600}, 0},
  };
  events.process(k_mouse_pointer_id, steps[0].to, PointerPhase::Down);
  for (size_t i = 1; i < std::size(steps); ++i) {
    events.process(k_mouse_pointer_id, steps[i].to, PointerPhase::Drag);
    EXPECT_NEAR(yaw(model), steps[i].yaw_after, 1e-3f) << "step " << i;
  }
  EXPECT_EQ(turner.LastMousePos, Vec2(850, 600));
  events.process(k_mouse_pointer_id, {850, 600}, PointerPhase::Up);
  turner.RotateRight();
  EXPECT_NEAR(yaw(model), 10, 1e-3f);
}

}  // namespace
}  // namespace ih
