#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/kit/touch/touch_button.h"
#include "game/kit/touch/touch_controls.h"
#include "game/kit/touch/touch_joystick.h"
#include "game/kit/touch/touch_look_area.h"
#include "player_fixture.h"

namespace ih::test {
namespace {

Vec2 centre_of(const Component& c) { return RectTransform::of(c.game_object()).screen_pivot(); }

TEST(TouchJoystickTest, MapsADragToAxesOnEveryScreenSize) {
  for (const Vec2 screen : {Vec2(1920, 1080), Vec2(3840, 2160), Vec2(1280, 720), Vec2(2400, 1080)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Engine engine(quiet_engine());
    engine.input().set_touch_input(true);
    TouchControls& tc = TouchControls::create(engine, true);
    tc.get_component<Canvas>()->screen_size = screen;
    engine.step_frame();
    EventSystem& es = *EventSystem::current();
    es.process_input = false;  // this test feeds the pointers itself
    TouchJoystick& stick = *tc.joystick;
    const Vec2 centre = stick.base->screen_pivot();
    const float r = stick.radius * tc.get_component<Canvas>()->scale_factor();
    const float dz = stick.dead_zone;

    es.process(3, centre, PointerPhase::Down);
    EXPECT_TRUE(stick.held());
    EXPECT_EQ(stick.axes(), Vec2(0, 0));

    struct Case {
      Vec2 drag;      // from the centre, in radii
      Vec2 axes;
      Vec2 knob;      // in radii
    };
    const Case cases[] = {
        {{0.5f, 0}, {(0.5f - dz) / (1 - dz), 0}, {0.5f, 0}},
        {{0, -1}, {0, -1}, {0, -1}},
        {{3, 0}, {1, 0}, {1, 0}},             // past the rim: full deflection, knob at the rim
        {{0.6f, 0.8f}, {0.6f, 0.8f}, {0.6f, 0.8f}},
        {{-2.4f, 3.2f}, {-0.6f, 0.8f}, {-0.6f, 0.8f}},
        {{0.05f, 0.05f}, {0, 0}, {0.05f, 0.05f}},  // inside the dead zone
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
      es.process(3, centre + c.drag * r, PointerPhase::Drag);
      EXPECT_NEAR(stick.axes().x, c.axes.x, 1e-3f);
      EXPECT_NEAR(stick.axes().y, c.axes.y, 1e-3f);
      EXPECT_NEAR(stick.knob->anchored_position.x, c.knob.x * stick.radius, 0.05f);
      EXPECT_NEAR(stick.knob->anchored_position.y, c.knob.y * stick.radius, 0.05f);
      EXPECT_LE(glm::length(stick.axes()), 1.0f + 1e-5f);
    }

    // A second finger landing in the zone does not take the stick over.
    es.process(3, centre + Vec2(0, r), PointerPhase::Drag);
    es.process(4, centre + Vec2(-r * 0.5f, 0), PointerPhase::Down);
    es.process(4, centre + Vec2(-r, 0), PointerPhase::Drag);
    EXPECT_NEAR(stick.axes().y, 1.0f, 1e-3f);
    es.process(4, centre, PointerPhase::Up);
    EXPECT_TRUE(stick.held());

    es.process(3, centre + Vec2(0, r), PointerPhase::Up);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.axes(), Vec2(0, 0));
    EXPECT_EQ(stick.knob->anchored_position, Vec2(0, 0)) << "the knob springs back";
  }
}

class TouchInputTest : public PlayerTest {
 protected:
  void SetUp() override {
    floor();
    engine.input().set_touch_input(true);  // a touch screen: the layout shows
    controls = &TouchControls::create(engine, true, "keys");
    spawn();  // the player's input finds the controls when it starts
  }

  void touch(int finger, Vec2 at, TouchPhase phase, Vec2 delta = {0, 0}) {
    std::vector<Touch> touches;
    for (const Touch& t : engine.input().touches()) {
      if (t.finger_id != finger) touches.push_back(t);
    }
    touches.push_back(Touch{finger, at, delta, phase});
    engine.input().set_touches(touches);
  }

  /// Runs two frames (the event system and the input may update in either order) and sums
  /// what the player asked for.
  struct Seen {
    Vec2 move{0, 0};
    Vec2 look{0, 0};
    bool fire = false, aim = false;
    int jumps = 0, reloads = 0, switches = 0;
  };
  Seen frames(int count = 2) {
    Seen s;
    for (int i = 0; i < count; ++i) {
      engine.step_frame();
      const PlayerIntent& in = input().intent();
      s.move = in.move;
      s.look += in.look;
      s.fire = in.fire;
      s.aim = in.aim;
      s.jumps += in.jump;
      s.reloads += in.reload;
      s.switches += in.next_weapon;
    }
    return s;
  }

  TouchControls* controls = nullptr;
};

TEST_F(TouchInputTest, FingersDriveThePlayersIntent) {
  ASSERT_EQ(input().touch_controls.get(), controls);
  TouchJoystick& stick = *controls->joystick;
  const Vec2 centre = stick.base->screen_pivot();

  touch(0, centre, TouchPhase::Began);
  frames();
  touch(0, centre + Vec2(0, stick.radius * 2), TouchPhase::Moved);
  Seen s = frames();
  EXPECT_NEAR(s.move.y, 1.0f, 1e-3f) << "stick pushed up walks forward";
  EXPECT_NEAR(s.move.x, 0.0f, 1e-3f);

  // A second finger drags on the right half: 120 pixels right on a 1080-high screen.
  const Vec2 look_at{1500, 500};
  touch(1, look_at, TouchPhase::Began);
  frames();
  touch(1, look_at + Vec2(120, 0), TouchPhase::Moved, {120, 0});
  s = frames();
  EXPECT_NEAR(s.look.x, 120 * input().touch_look_per_pixel, 1e-3f);
  EXPECT_NEAR(s.move.y, 1.0f, 1e-3f) << "walking on meanwhile";
  touch(1, look_at + Vec2(120, 0), TouchPhase::Ended);
  frames();

  // Fire is held as long as the finger stays on it.
  const Vec2 fire = centre_of(*controls->fire_button);
  touch(2, fire, TouchPhase::Began);
  EXPECT_TRUE(frames().fire);
  EXPECT_TRUE(frames().fire);
  touch(2, fire, TouchPhase::Ended);
  frames();
  EXPECT_FALSE(frames().fire);

  // One tap, one jump; the aim button toggles.
  const Vec2 jump = centre_of(*controls->jump_button);
  touch(3, jump, TouchPhase::Began);
  int jumps = frames().jumps;
  touch(3, jump, TouchPhase::Ended);
  jumps += frames(4).jumps;
  EXPECT_EQ(jumps, 1);
  const Vec2 aim = centre_of(*controls->aim_button);
  touch(4, aim, TouchPhase::Began);
  frames();
  touch(4, aim, TouchPhase::Ended);
  EXPECT_TRUE(frames(3).aim);
  touch(4, aim, TouchPhase::Began);
  frames();
  touch(4, aim, TouchPhase::Ended);
  EXPECT_FALSE(frames(3).aim);

  // Hidden while the stick is held: it lets go, and shown again nothing is stuck.
  controls->hide();
  s = frames();
  EXPECT_EQ(s.move, Vec2(0, 0));
  EXPECT_FALSE(stick.held());
  touch(0, centre + Vec2(0, stick.radius * 2), TouchPhase::Ended);
  frames();
  controls->game_object().send_message("show");
  EXPECT_TRUE(controls->visible());
  EXPECT_EQ(frames().move, Vec2(0, 0));
}

TEST_F(TouchInputTest, AMousePressOnTheControlsIsNotAShot) {
  // A free cursor (the mouse pointing at the screen, not captured for looking).
  engine.input().set_cursor_locked(false);
  engine.input().set_mouse_position({1500, 500});  // over the look area
  engine.input().press(KeyCode::Mouse0);
  Seen s = frames();
  EXPECT_FALSE(s.fire) << "the look area took the press";
  engine.input().set_mouse_position({1600, 500});
  s = frames();
  EXPECT_GT(s.look.x, 0.0f) << "dragging the look area with the mouse turns";
  engine.input().release(KeyCode::Mouse0);
  frames();

  // A free cursor is for clicking the HUD and panels: even where no control is it never fires.
  engine.input().set_mouse_position({200, 1000});
  engine.input().press(KeyCode::Mouse0);
  EXPECT_FALSE(frames().fire);
  engine.input().release(KeyCode::Mouse0);
  frames();

  // A captured mouse points at no control: wherever it sits, its button fires.
  engine.input().set_cursor_locked(true);
  engine.input().set_mouse_position({1500, 500});
  engine.input().press(KeyCode::Mouse0);
  EXPECT_TRUE(frames().fire);
  engine.input().release(KeyCode::Mouse0);
  EXPECT_FALSE(frames().fire);
}

TEST_F(TouchInputTest, TheTouchLayoutShowsOnlyWhenThePlayerPlaysByTouch) {
  // On a desktop the touch layout gives way to the key hints: nothing covers the view and
  // the stick reads nothing.
  engine.input().set_touch_input(false);
  frames();
  EXPECT_FALSE(controls->visible());
  EXPECT_FALSE(controls->touch_layer->active_in_hierarchy());
  EXPECT_TRUE(controls->key_hints->active_in_hierarchy());
  const Vec2 centre = controls->joystick->base->screen_pivot();
  touch(0, centre, TouchPhase::Began);
  frames();
  touch(0, centre + Vec2(0, controls->joystick->radius * 2), TouchPhase::Moved);
  EXPECT_EQ(frames().move, Vec2(0, 0));
  touch(0, centre, TouchPhase::Ended);
  frames();

  // A touch screen in use: the layout is back and the hints are gone, within a frame.
  engine.input().set_touch_input(true);
  frames(1);
  EXPECT_TRUE(controls->visible());
  EXPECT_FALSE(controls->key_hints->active_in_hierarchy());
  // Hiding the panel hides both.
  controls->hide();
  EXPECT_FALSE(controls->visible());
  EXPECT_FALSE(controls->key_hints->active_in_hierarchy());
}

TEST(TouchLabelTest, EveryCaptionFitsItsButtonOnOneLine) {
  // Short words keep the full size; long ones shrink until they fit 80 % of the width.
  struct Case {
    const char* caption;
    float diameter;
    int size;
  };
  const Case cases[] = {{"AIM", 130, 28}, {"CROUCH", 120, 22}, {"RELOAD", 110, 20}, {"FIRE", 210, 46}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const int size = TouchControls::label_font_size(c.caption, c.diameter);
    EXPECT_EQ(size, c.size);
    EXPECT_LE(0.72f * size * static_cast<float>(std::string(c.caption).size()), 0.8f * c.diameter);
  }
}

}  // namespace
}  // namespace ih::test
