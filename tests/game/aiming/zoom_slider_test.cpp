// The touch zoom slider: ownership of the slider by one finger, the drag arithmetic measured
// from the first touch, the arc and knob redraw and its limits, and the three messages.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/aiming/hud_widgets.h"
#include "game/aiming/radial_slider_zoom.h"

namespace ih::test {
namespace {

/// Hears the slider's messages on the player and on the gun.
class ZoomListener : public Component {
  IH_COMPONENT(ZoomListener)

 public:
  // Arguments are kept in order of arrival, so a test can check how many messages came as well as
  // what they carried.
  std::vector<int> do_not_move;
  int now_move = 0;
  std::vector<float> values;

 private:
  // One class serves both receivers: the tests read the two movement messages from the listener on
  // the player and the slider values from the one on the gun.
  static void bind(MessageTable& t) {
    t.on("do_not_move", &ZoomListener::on_do_not_move);
    t.on("now_move", &ZoomListener::on_now_move);
    t.on("fov_radial_slider_value", &ZoomListener::on_value);
  }
  void on_do_not_move(int id) { do_not_move.push_back(id); }
  void on_now_move() { ++now_move; }
  void on_value(float v) { values.push_back(v); }
};

// The full arc spans 155 degrees of the image's 360, so 75 fills 0.75 * 155 = 116.25 degrees,
// about 0.323 of the circle.
constexpr float k_fill_at_75 = 75.0f / 100.0f * 155.0f / 360.0f;

class ZoomSliderTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  radial_slider_zoom* slider = nullptr;
  ZoomListener* player = nullptr;
  ZoomListener* gun = nullptr;

  // The receivers carry the tags "Player" and "gun" and are made before the slider, so they exist
  // by its first frame. Without them both listener pointers stay null, and a test must not use
  // them.
  void build(bool with_receivers) {
    if (with_receivers) {
      Object& p = engine.create_object("Player");
      p.set_tag("Player");
      player = &p.add_component<ZoomListener>();
      Object& g = engine.create_object("WeaponHolder");
      g.set_tag("gun");
      gun = &g.add_component<ZoomListener>();
    }
    Object& canvas = engine.create_object("HudCanvas");
    canvas.add_component<Canvas>().screen_size = {1920, 1080};
    RectTransform::of(canvas);
    slider = &build_zoom_slider(engine, canvas.transform()).slider;
    engine.step_frame();
  }

  // Replaces the whole touch list with one finger and runs a frame, so each call shows the slider
  // exactly one phase. Only the height varies, as the drag is vertical.
  void touch(int finger, float height, TouchPhase phase) {
    engine.input().set_touches({Touch{finger, {1700, height}, {0, 0}, phase}});
    engine.step_frame();
  }
  // Empties the list without an Ended phase, as when a finger simply disappears between two
  // frames.
  void lift_all() {
    engine.input().set_touches({});
    engine.step_frame();
  }
  // Calls the handler directly and runs no frame. It has to come before the Began touch, which the
  // slider otherwise ignores.
  void press_slider() {
    PointerEventData e;
    slider->on_pointer_down(e);
  }
  float fill() const { return slider->_bar->fill_amount(); }
  /// The knob's turn about z in degrees, negative clockwise.
  float knob_degrees() const {
    const Vec3 e = euler_from_quat(slider->button->transform().local_rotation());
    // Brings angles above 180 into the negative range: a clockwise turn read as 243.75 becomes
    // -116.25.
    return e.z > 180.0f ? e.z - 360.0f : e.z;
  }
};

TEST_F(ZoomSliderTest, FirstDragGivesSeventyFiveAndLaterTouchesMeasureFromTheFirstStart) {
  build(true);
  press_slider();
  touch(3, 400, TouchPhase::Began);
  EXPECT_EQ(slider->slider_finger_id, 3);
  EXPECT_EQ(player->do_not_move, std::vector<int>{3});
  EXPECT_FLOAT_EQ(slider->start_pos_val, 400.0f);

  touch(3, 100, TouchPhase::Moved);
  // The change is start height minus current height, 400 - 100 = 300, and the value is that change
  // as a percentage of the start height: 300 / 400 = 75.
  EXPECT_FLOAT_EQ(slider->final_change, 300.0f);
  EXPECT_FLOAT_EQ(slider->_value, 75.0f);
  EXPECT_FLOAT_EQ(fill(), k_fill_at_75);
  // The knob turns 1.55 degrees for each unit of value, clockwise: 75 * 1.55 = 116.25.
  EXPECT_NEAR(knob_degrees(), -116.25f, 1e-3f);
  ASSERT_EQ(gun->values.size(), 1u);
  EXPECT_FLOAT_EQ(gun->values[0], 75.0f);

  touch(3, 100, TouchPhase::Ended);
  EXPECT_FALSE(slider->can_save_value);
  EXPECT_EQ(slider->slider_finger_id, -1);
  EXPECT_EQ(player->now_move, 1);

  // A later touch starts higher up, but the drag is still measured from 400 px.
  press_slider();
  touch(5, 600, TouchPhase::Began);
  EXPECT_FLOAT_EQ(slider->start_pos_val, 400.0f);
  touch(5, 500, TouchPhase::Moved);
  // (400 - 500) / 400 gives -25. The gun still receives it, so a receiver has to cope with values
  // outside 0 to 100.
  EXPECT_FLOAT_EQ(slider->_value, -25.0f);
  EXPECT_FLOAT_EQ(fill(), k_fill_at_75) << "a negative value leaves the arc alone";
  EXPECT_NEAR(knob_degrees(), -116.25f, 1e-3f);
  ASSERT_EQ(gun->values.size(), 2u);
  EXPECT_FLOAT_EQ(gun->values[1], -25.0f);

  // To the bottom edge: exactly 100, sent but not drawn.
  touch(5, 0, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(slider->_value, 100.0f);
  EXPECT_FLOAT_EQ(fill(), k_fill_at_75);
  ASSERT_EQ(gun->values.size(), 3u);
  EXPECT_FLOAT_EQ(gun->values[2], 100.0f);

  // Every finger gone: the slider lets go.
  lift_all();
  // No Ended phase was ever sent for finger 5, so the empty touch list alone has to release the
  // slider and send the second "now_move".
  EXPECT_FALSE(slider->can_save_value);
  EXPECT_EQ(player->now_move, 2);
}

TEST_F(ZoomSliderTest, OnlyTheOwningFingerDrivesTheSlider) {
  build(true);
  press_slider();
  touch(1, 500, TouchPhase::Began);
  // A second finger's movement is not the slider's.
  engine.input().set_touches({Touch{1, {1700, 500}, {0, 0}, TouchPhase::Stationary},
                              Touch{2, {300, 100}, {0, 0}, TouchPhase::Moved}});
  engine.step_frame();
  // The owning finger is stationary and sends nothing. Had finger 2 been read, its height of 100
  // would have given (500 - 100) / 500 = 80.
  EXPECT_TRUE(gun->values.empty());
  // Nor does its lifting release the slider.
  engine.input().set_touches({Touch{1, {1700, 250}, {0, 0}, TouchPhase::Moved},
                              Touch{2, {300, 100}, {0, 0}, TouchPhase::Ended}});
  engine.step_frame();
  EXPECT_TRUE(slider->can_save_value);
  ASSERT_EQ(gun->values.size(), 1u);
  // Finger 1 went from 500 to 250, which is half of its start height, so 50.
  EXPECT_FLOAT_EQ(gun->values[0], 50.0f);
  EXPECT_EQ(player->now_move, 0);
}

TEST_F(ZoomSliderTest, TouchesAreIgnoredUntilThePointerGoesDownOnTheSlider) {
  build(true);
  // No press_slider() comes first, so neither the start nor the move may be taken up.
  touch(1, 400, TouchPhase::Began);
  touch(1, 100, TouchPhase::Moved);
  EXPECT_FALSE(slider->touch_start);
  EXPECT_TRUE(gun->values.empty());
  EXPECT_TRUE(player->do_not_move.empty());
}

TEST_F(ZoomSliderTest, WorksWithoutAnyReceiverOfItsMessages) {
  build(false);
  press_slider();
  touch(0, 400, TouchPhase::Began);
  touch(0, 200, TouchPhase::Moved);
  touch(0, 200, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(slider->_value, 50.0f);
  EXPECT_FLOAT_EQ(fill(), 0.5f * 155.0f / 360.0f);
  // The drag itself works as usual; a message that finds nobody to hear it must not leave an error
  // in the log.
  EXPECT_FALSE(engine.log().contains(LogLevel::Error, "now_move"));
  EXPECT_FALSE(engine.log().contains(LogLevel::Error, "fov_radial_slider_value"));
  EXPECT_FALSE(engine.log().contains(LogLevel::Error, "do_not_move"));
}

struct RedrawCase {
  float value;
  bool drawn;
};

class ZoomRedrawTest : public ZoomSliderTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(ZoomRedrawTest, RedrawAcceptsZeroUpToButNotIncludingOneHundred) {
  build(false);
  // Starts from a visible arc of 40, so a refused value, which keeps that fill, cannot be mistaken
  // for one drawn as zero.
  slider->value_change(40.0f);
  const float before = fill();
  slider->value_change(GetParam().value);
  const float expected = GetParam().drawn ? GetParam().value / 100.0f * 155.0f / 360.0f : before;
  EXPECT_FLOAT_EQ(fill(), expected);
  if (GetParam().drawn) {
    // The knob's face sits on the arc at the turned angle (0 at the top, clockwise).
    const float a = (90.0f - 1.55f * GetParam().value) * 3.14159265f / 180.0f;
    const Vec2 face = slider->knob_face->anchored_position;
    EXPECT_NEAR(face.x, slider->knob_radius * std::cos(a), 1e-3f);
    EXPECT_NEAR(face.y, slider->knob_radius * std::sin(a), 1e-3f);
  }
}

// The cases sit on both sides of each limit. NAN compares false with everything, so it is refused
// only by a check that accepts what lies inside the range, not by one that rejects what lies
// outside.
INSTANTIATE_TEST_SUITE_P(Values, ZoomRedrawTest,
                         ::testing::Values(RedrawCase{0.0f, true}, RedrawCase{99.9f, true},
                                           RedrawCase{100.0f, false}, RedrawCase{-0.01f, false},
                                           RedrawCase{250.0f, false}, RedrawCase{NAN, false}));

}  // namespace
}  // namespace ih::test
