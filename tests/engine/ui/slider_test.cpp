/*
 * Drives a slider through its setters and through pointer events, then checks its value, its
 * notifications and the visuals that follow it. The fixture puts one slider with a known screen
 * rectangle on the root canvas and records what its change event sends in heard, so a test can
 * compare the whole history of notifications. Pointer tests hand screen points to the event system
 * instead of calling the slider, so finding the slider under the pointer is exercised as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

class SliderTest : public UiFixture {
 protected:
  SliderTest() {
    // The slider's rectangle runs from x 100 to 300 and y 100 to 140 in screen pixels.
    Object& o = element(*canvas_object, "Volume", {100, 100, 200, 40});
    o.add_component<Image>();
    slider = &o.add_component<Slider>();
    slider->on_value_changed.add_listener([this](float v) { heard.push_back(v); });
  }

  // The press has to start on the slider, but the end point may lie outside it, as x 900 does in
  // the cases below. The release ends the gesture, so a later press begins a new one.
  void drag(Vec2 from, Vec2 to) {
    events->process(0, from, PointerPhase::Down);
    events->process(0, to, PointerPhase::Drag);
    events->process(0, to, PointerPhase::Up);
  }

  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedAndNotifiesOnlyOnChange) {
  slider->set_max_value(10);
  slider->set_value(12);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // The value is already 10 after the clamp, so this call adds nothing to heard.
  slider->set_value(10);
  slider->set_value(-4);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(heard, (std::vector<float>{10, 0}));

  slider->set_value_without_notify(7.5f);
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_EQ(heard.size(), 2u);

  // Turning on whole numbers rounds the current value, and raising min re-clamps it.
  slider->set_whole_numbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 8);
  slider->set_min_value(9);
  EXPECT_FLOAT_EQ(slider->value(), 9);
  EXPECT_EQ(heard, (std::vector<float>{10, 0, 8, 9}));
  // The range is now 9 to 10, so the value 9 normalizes to (9 - 9) / (10 - 9) = 0.
  EXPECT_FLOAT_EQ(slider->normalized_value(), 0);
}

struct DragCase {
  SliderDirection direction;
  bool whole;
  Vec2 point;
  float expected;
};

class SliderDrag : public SliderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDrag, ValueFollowsThePointerAlongTheRect) {
  const DragCase c = GetParam();
  slider->set_max_value(10);
  slider->set_whole_numbers(c.whole);
  slider->set_direction(c.direction);
  drag({200, 120}, c.point);
  EXPECT_NEAR(slider->value(), c.expected, 1e-4f);
}

// With a maximum of 10, x 163 gives (163 - 100) / 200 * 10 = 3.15, while x 171 gives 3.55, which
// rounds to 4. Reversed directions measure from the far edge: y 131 gives 1 - 31 / 40 = 0.225, so
// 2.25 rounds to 2. The coordinate across the direction has no effect, even at 500 or 900.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderDrag,
    ::testing::Values(DragCase{SliderDirection::LeftToRight, false, {163, 120}, 3.15f},
                      DragCase{SliderDirection::LeftToRight, true, {163, 120}, 3},
                      DragCase{SliderDirection::LeftToRight, true, {171, 120}, 4},
                      DragCase{SliderDirection::LeftToRight, false, {900, 120}, 10},
                      DragCase{SliderDirection::LeftToRight, false, {0, 120}, 0},
                      DragCase{SliderDirection::RightToLeft, false, {150, 500}, 7.5f},
                      DragCase{SliderDirection::BottomToTop, false, {900, 130}, 7.5f},
                      DragCase{SliderDirection::TopToBottom, true, {200, 131}, 2}));

TEST_F(SliderTest, PressAloneSetsTheValueAndNonInteractableIgnoresPointers) {
  events->process(0, {250, 120}, PointerPhase::Down);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  events->process(0, {250, 120}, PointerPhase::Up);
  EXPECT_EQ(heard, (std::vector<float>{0.75f}));

  slider->set_interactable(false);
  // If the slider still listened, this would leave it at (130 - 100) / 200 = 0.15.
  drag({120, 120}, {130, 120});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(SliderTest, DragAreaIsTheHandlesParentAndVisualsFollowTheValue) {
  // Fill and handle areas inset by 20 units on each side: 120..280.
  Object& area = element(slider->game_object(), "Handle Slide Area", {20, 0, 160, 40});
  Object& handle = element(area, "Handle", {0, 0, 10, 40});
  Object& fill = element(slider->game_object(), "Fill", {0, 0, 10, 40});
  slider->handle_rect = handle.get_component<RectTransform>();
  slider->fill_rect = fill.get_component<RectTransform>();

  // Measured along the handle's parent this is (160 - 120) / 160 = 0.25; the slider's own
  // rectangle would give 60 / 200 = 0.3.
  drag({200, 120}, {160, 120});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
  EXPECT_NEAR(slider->handle_rect->anchor_min.x, 0.25f, 1e-5f);
  EXPECT_NEAR(slider->handle_rect->anchor_max.x, 0.25f, 1e-5f);
  EXPECT_NEAR(slider->fill_rect->anchor_max.x, 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(slider->fill_rect->anchor_min.x, 0);

  // A filled image as the fill shows the value through its fill amount.
  Image& fill_image = fill.add_component<Image>();
  fill_image.type = ImageType::Filled;
  fill_image.set_fill_method(FillMethod::Horizontal);
  // The image was added after fill_rect was assigned, so the slider has to notice it by the time
  // of this update.
  slider->set_value(0.6f);
  EXPECT_FLOAT_EQ(fill_image.fill_amount(), 0.6f);
}

/// Hears the value a slider sends by name.
class Sink : public Component {
  IH_COMPONENT(Sink)

 public:
  // Starts outside the slider's 0 to 1 range, so a message that never arrives cannot pass for a
  // value.
  float got = -1;

 private:
  static void bind(MessageTable& t) { t.on("SetVolume", &Sink::set_volume); }
  void set_volume(float v) { got = v; }
};

TEST_F(SliderTest, MessageListenerPassesTheValue) {
  Object& target = engine.create_object("Options");
  Sink& sink = target.add_component<Sink>();
  slider->on_value_changed.add_message_listener(target, "SetVolume");
  slider->set_value(0.4f);
  EXPECT_FLOAT_EQ(sink.got, 0.4f);
}

}  // namespace
}  // namespace ih::test
