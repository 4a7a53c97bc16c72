#include "platform/sdl/input/sdl_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

// Hand-made SDL events go through SdlInput into a running engine, the way the window
// backend feeds them; no display or SDL_Init is needed for that.
namespace ih::test {
namespace {

constexpr int k_height = 600;

/// Keeps a copy of the input as update() saw it, edges included.
class InputProbe : public Component {
  IH_COMPONENT(InputProbe)

 public:
  InputState seen;

 protected:
  void update() override { seen = game_object().engine().input(); }
};

/// Hands the queued events to SdlInput at the frame's input poll.
class EventFeed : public FrameBackend {
 public:
  explicit EventFeed(SdlInputOptions options) : sdl(options) {}
  void poll_input(Engine& engine) override {
    sdl.begin_frame(engine.input());
    for (const SDL_Event& e : queue) sdl.handle_event(e, engine.input(), k_height);
    queue.clear();
  }
  SdlInput sdl;
  std::vector<SDL_Event> queue;
};

SDL_Event key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0,
              SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event motion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event window_size(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

SDL_Event pad_axis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event pad_button(SDL_JoystickID which, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = which;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event pad_removed(SDL_JoystickID which) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = which;
  return e;
}

SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  explicit SdlInputTest(SdlInputOptions options = {}) : engine(quiet()), feed(options) {
    engine.set_backend(&feed);
    probe = &engine.create_object("Probe").add_component<InputProbe>();
  }
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }
  /// Runs one frame with these events and returns the input its update saw.
  const InputState& frame(std::vector<SDL_Event> events = {}) {
    feed.queue = std::move(events);
    engine.step_frame();
    return probe->seen;
  }

  Engine engine;
  EventFeed feed;
  InputProbe* probe = nullptr;
};

class MouseAsTouchTest : public SdlInputTest {
 protected:
  MouseAsTouchTest() : SdlInputTest(SdlInputOptions{true}) {}
};

struct TouchView {
  int id;
  float x, y;
  TouchPhase phase;
  friend bool operator==(const TouchView&, const TouchView&) = default;
};

std::vector<TouchView> touches(const InputState& input) {
  std::vector<TouchView> out;
  for (const Touch& t : input.touches())
    out.push_back({t.finger_id, t.position.x, t.position.y, t.phase});
  return out;
}

void PrintTo(const TouchView& t, std::ostream* os) {
  *os << "{id " << t.id << " at " << t.x << "," << t.y << " phase " << static_cast<int>(t.phase)
      << "}";
}

TEST_F(SdlInputTest, KeyEdgesLastOneFrameAndRepeatsAreNoPress) {
  const InputState& down = frame({key(SDL_KEYDOWN, SDL_SCANCODE_W)});
  EXPECT_TRUE(down.get_key_down(KeyCode::W));
  EXPECT_TRUE(down.get_key(KeyCode::W));
  EXPECT_FLOAT_EQ(down.get_axis("Vertical"), 1.0f);

  // Held with the keyboard's repeat: still held, no new edge.
  const InputState& held =
      frame({key(SDL_KEYDOWN, SDL_SCANCODE_W, 1), key(SDL_KEYDOWN, SDL_SCANCODE_W, 1)});
  EXPECT_FALSE(held.get_key_down(KeyCode::W));
  EXPECT_TRUE(held.get_key(KeyCode::W));

  const InputState& up = frame({key(SDL_KEYUP, SDL_SCANCODE_W)});
  EXPECT_TRUE(up.get_key_up(KeyCode::W));
  EXPECT_FALSE(up.get_key(KeyCode::W));
  EXPECT_FLOAT_EQ(up.get_axis("Vertical"), 0.0f);

  // Repeats of a key whose press the game never saw (it went down before the window had
  // focus) press nothing either.
  EXPECT_FALSE(frame({key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1)}).get_key(KeyCode::Space));

  // A tap inside one frame shows both edges.
  const InputState& tap =
      frame({key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});
  EXPECT_TRUE(tap.get_key_down(KeyCode::Escape));
  EXPECT_TRUE(tap.get_key_up(KeyCode::Escape));
  EXPECT_FALSE(frame().get_key_down(KeyCode::Escape));
}

TEST(SdlInputKeyMap, KeysReachTheirEngineCodes) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    KeyCode expected;  // None: no key may be held
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, SDLK_q, KeyCode::A},  // by place on the board, whatever the layout says
      {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KeyCode::BackQuote},
      {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, KeyCode::Escape},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KeyCode::Return},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KeyCode::LeftShift},
      {SDL_SCANCODE_9, SDLK_9, KeyCode::Alpha9},
      {SDL_SCANCODE_F12, SDLK_F12, KeyCode::F12},
      {SDL_SCANCODE_UNKNOWN, SDLK_ESCAPE, KeyCode::Escape},  // a keycode-only key
      {SDL_SCANCODE_F13, SDLK_F13, KeyCode::None},
      {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KeyCode::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scancode));
    SdlInput sdl;
    InputState input;
    sdl.begin_frame(input);
    sdl.handle_event(key(SDL_KEYDOWN, c.scancode, 0, c.sym), input, k_height);
    if (c.expected == KeyCode::None) {
      EXPECT_FALSE(input.any_key());
    } else {
      EXPECT_TRUE(input.get_key_down(c.expected));
    }
  }
}

TEST_F(SdlInputTest, MovementAxesComeFromWasdAndArrows) {
  EXPECT_FLOAT_EQ(frame({key(SDL_KEYDOWN, SDL_SCANCODE_LEFT)}).get_axis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(frame({key(SDL_KEYDOWN, SDL_SCANCODE_D)}).get_axis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(frame({key(SDL_KEYUP, SDL_SCANCODE_LEFT)}).get_axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(frame({key(SDL_KEYDOWN, SDL_SCANCODE_S)}).get_axis("Vertical"), -1.0f);
  EXPECT_FLOAT_EQ(frame({key(SDL_KEYDOWN, SDL_SCANCODE_UP)}).get_axis("Vertical"), 0.0f);
}

TEST_F(SdlInputTest, MouseFlipsYAndLooksByMotion) {
  // A free cursor points: it moves without turning the view.
  const InputState& pointing = frame({motion(10, 0, 25, 10)});
  EXPECT_EQ(pointing.mouse_position(), Vec2(10, k_height - 1));
  EXPECT_FLOAT_EQ(pointing.get_axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(pointing.get_axis("Mouse Y"), 0.0f);

  feed.sdl.set_relative_mouse(true);  // captured for looking
  const InputState& top = frame({motion(10, 0, 25, 10)});
  EXPECT_EQ(top.mouse_position(), Vec2(10, k_height - 1));
  EXPECT_FLOAT_EQ(top.get_axis("Mouse X"), 2.5f);
  EXPECT_FLOAT_EQ(top.get_axis("Mouse Y"), -1.0f);  // moved down the screen

  // The look axes are this frame's motion only.
  const InputState& still = frame();
  EXPECT_FLOAT_EQ(still.get_axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(still.get_axis("Mouse Y"), 0.0f);
  EXPECT_EQ(still.mouse_position(), Vec2(10, k_height - 1));

  const InputState& two = frame({motion(12, k_height - 1, 2, 0), motion(15, k_height - 1, 3, 0)});
  EXPECT_EQ(two.mouse_position(), Vec2(15, 0));
  EXPECT_FLOAT_EQ(two.get_axis("Mouse X"), 0.5f);

  const InputState& buttons =
      frame({mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 100),
             mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 40, 100),
             mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 40, 100)});
  EXPECT_TRUE(buttons.get_key_down(KeyCode::Mouse0));
  EXPECT_TRUE(buttons.get_key_down(KeyCode::Mouse1));
  EXPECT_TRUE(buttons.get_key_down(KeyCode::Mouse2));
  EXPECT_EQ(buttons.mouse_position(), Vec2(40, k_height - 101));
  EXPECT_TRUE(buttons.touches().empty());  // without --touch the mouse is no finger
  EXPECT_TRUE(frame({mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 40, 100)})
                  .get_key_up(KeyCode::Mouse1));
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreLeftToTheTouches) {
  const InputState& seen =
      frame({motion(300, 300, 50, 50, SDL_TOUCH_MOUSEID),
             mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(seen.get_key(KeyCode::Mouse0));
  EXPECT_EQ(seen.mouse_position(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(seen.get_axis("Mouse X"), 0.0f);
}

TEST_F(SdlInputTest, WheelScrollsForOneFrame) {
  EXPECT_EQ(frame({wheel(0, 1), wheel(0.5f, 1)}).mouse_scroll(), Vec2(0.5f, 2));
  EXPECT_EQ(frame().mouse_scroll(), Vec2(0, 0));
  // "Natural" scrolling reports flipped values; the game sees the same direction either way.
  EXPECT_EQ(frame({wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED)}).mouse_scroll(), Vec2(0, 1));
}

TEST_F(SdlInputTest, TwoFingersKeepTheirIdsAndPhasesAcrossFrames) {
  using P = TouchPhase;
  EXPECT_FALSE(frame().touch_input());  // a desktop until a finger lands
  EXPECT_EQ(touches(frame({window_size(800, 600), finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f),
                           finger(SDL_FINGERDOWN, 200, 0.75f, 0.25f)})),
            (std::vector<TouchView>{{0, 200, 300, P::Began}, {1, 600, 450, P::Began}}));
  EXPECT_EQ(touches(frame()),
            (std::vector<TouchView>{{0, 200, 300, P::Stationary}, {1, 600, 450, P::Stationary}}));
  EXPECT_TRUE(frame().touch_input());  // and a touch screen from then on

  const InputState& moved = frame({finger(SDL_FINGERMOTION, 200, 0.8f, 0.25f)});
  EXPECT_EQ(touches(moved),
            (std::vector<TouchView>{{0, 200, 300, P::Stationary}, {1, 640, 450, P::Moved}}));
  EXPECT_EQ(moved.get_touch(1).delta_position, Vec2(40, 0));
  EXPECT_EQ(frame().get_touch(1).delta_position, Vec2(0, 0));

  // Finger 0 lifts while a third lands: id 0 is still showing its end, so the newcomer gets 2.
  EXPECT_EQ(touches(frame(
                {finger(SDL_FINGERUP, 100, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)})),
            (std::vector<TouchView>{
                {0, 200, 300, P::Ended}, {1, 640, 450, P::Stationary}, {2, 400, 300, P::Began}}));
  // Next frame the ended touch is gone and its id is free again.
  EXPECT_EQ(
      touches(frame({finger(SDL_FINGERDOWN, 400, 0.5f, 1.0f)})),
      (std::vector<TouchView>{
          {1, 640, 450, P::Stationary}, {2, 400, 300, P::Stationary}, {0, 400, 0, P::Began}}));
  // Events for a finger SDL never put down change nothing.
  EXPECT_EQ(
      frame({finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f), finger(SDL_FINGERUP, 999, 0.1f, 0.1f)})
          .touch_count(),
      3);
}

TEST_F(SdlInputTest, ATapInsideOneFrameBeginsThenEnds) {
  using P = TouchPhase;
  frame({window_size(800, 600)});
  EXPECT_EQ(
      touches(frame({finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)})),
      (std::vector<TouchView>{{0, 400, 300, P::Began}}));
  EXPECT_EQ(touches(frame()), (std::vector<TouchView>{{0, 400, 300, P::Ended}}));
  EXPECT_TRUE(touches(frame()).empty());
}

TEST_F(MouseAsTouchTest, LeftButtonIsFingerZero) {
  using P = TouchPhase;
  EXPECT_TRUE(frame().touch_input());  // the touch controls show before the first press
  // The game asks for the mouse to look; a finger is never captured and never looks.
  feed.sdl.set_relative_mouse(true);
  EXPECT_FALSE(feed.sdl.relative_mouse());
  EXPECT_FLOAT_EQ(frame({motion(100, 100, 40, 0)}).get_axis("Mouse X"), 0.0f);
  const InputState& press = frame({mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100)});
  EXPECT_EQ(touches(press), (std::vector<TouchView>{{0, 100, 499, P::Began}}));
  EXPECT_TRUE(press.get_key_down(KeyCode::Mouse0));

  const InputState& drag = frame({motion(110, 100, 10, 0), motion(130, 90, 20, -10)});
  EXPECT_EQ(touches(drag), (std::vector<TouchView>{{0, 130, 509, P::Moved}}));
  EXPECT_EQ(drag.get_touch(0).delta_position, Vec2(30, 10));
  EXPECT_EQ(drag.mouse_position(), Vec2(130, 509));

  EXPECT_EQ(touches(frame()), (std::vector<TouchView>{{0, 130, 509, P::Stationary}}));
  EXPECT_TRUE(
      touches(frame({mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 130, 90)})).size() == 1);
  EXPECT_EQ(touches(frame({mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 90)})),
            (std::vector<TouchView>{{0, 130, 509, P::Ended}}));
  const InputState& after = frame({motion(200, 200, 70, 110)});
  EXPECT_TRUE(after.touches().empty());  // hovering is no touch
  EXPECT_EQ(after.mouse_position(), Vec2(200, 399));
}

TEST_F(SdlInputTest, GamepadSticksPassTheDeadZone) {
  struct Case {
    Sint16 raw;
    float horizontal;
  };
  const Case cases[] = {
      {0, 0.0f},     {3277, 0.0f},   // 0.1: resting drift
      {6553, 0.0f},  {19660, 0.5f},  // 0.2 is the edge; 0.6 reads half way
      {32767, 1.0f}, {-32768, -1.0f}, {-19660, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_NEAR(frame({pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, c.raw)}).get_axis("Horizontal"),
                c.horizontal, 1e-3f);
  }
  // Stick up is SDL's negative; the engine's "Vertical" is positive up.
  EXPECT_NEAR(frame({pad_axis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768)}).get_axis("Vertical"), 1.0f,
              1e-3f);
  // Keyboard and stick add up but stay within ±1.
  EXPECT_NEAR(frame({key(SDL_KEYDOWN, SDL_SCANCODE_W)}).get_axis("Vertical"), 1.0f, 1e-3f);
  EXPECT_NEAR(frame({key(SDL_KEYDOWN, SDL_SCANCODE_S), key(SDL_KEYUP, SDL_SCANCODE_W)})
                  .get_axis("Vertical"),
              0.0f, 1e-3f);

  // The sticks also come raw, for the player's own dead zone: the right stick held reads
  // frame after frame, down the screen negative, and it never turns the mouse's axes.
  const InputState& look = frame({pad_axis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767),
                                  pad_axis(3, SDL_CONTROLLER_AXIS_RIGHTY, 32767)});
  EXPECT_NEAR(look.get_axis("Look X"), 1.0f, 1e-3f);
  EXPECT_NEAR(look.get_axis("Look Y"), -1.0f, 1e-3f);
  EXPECT_EQ(look.get_axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(frame().get_axis("Look X"), 1.0f);
  EXPECT_NEAR(frame({pad_axis(3, SDL_CONTROLLER_AXIS_RIGHTX, 1000)}).get_axis("Look X"), 1000.0f / 32767.0f, 1e-4f);
  EXPECT_NEAR(frame({pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, 3277)}).get_axis("Move X"), 0.1f, 1e-3f);
}

TEST_F(SdlInputTest, GamepadButtonsAndTriggers) {
  const InputState& pressed = frame({pad_button(1, SDL_CONTROLLER_BUTTON_A, true),
                                     pad_button(1, SDL_CONTROLLER_BUTTON_START, true),
                                     pad_button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
  EXPECT_TRUE(pressed.get_key_down(KeyCode::JoystickButton0));
  EXPECT_TRUE(pressed.get_key_down(KeyCode::JoystickButton7));
  EXPECT_FLOAT_EQ(pressed.get_axis("Horizontal"), -1.0f);

  const InputState& fire = frame({pad_axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
                                  pad_axis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 8000)});
  EXPECT_FLOAT_EQ(fire.get_axis("Fire"), 1.0f);
  EXPECT_NEAR(fire.get_axis("Aim"), 8000.0f / 32767.0f, 1e-4f);
  EXPECT_TRUE(fire.get_key_down(KeyCode::JoystickButton9));
  EXPECT_FALSE(fire.get_key(KeyCode::JoystickButton8));  // a light pull is no press
  EXPECT_TRUE(frame({pad_axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)})
                  .get_key_up(KeyCode::JoystickButton9));

  // A second pad holds A too; letting go of one keeps A down.
  frame({pad_button(2, SDL_CONTROLLER_BUTTON_A, true)});
  EXPECT_TRUE(
      frame({pad_button(1, SDL_CONTROLLER_BUTTON_A, false)}).get_key(KeyCode::JoystickButton0));

  // Unplugging lets go of everything that pad held.
  frame({pad_axis(2, SDL_CONTROLLER_AXIS_LEFTY, 32767)});
  const InputState& gone = frame({pad_removed(2), pad_removed(1)});
  EXPECT_TRUE(gone.get_key_up(KeyCode::JoystickButton0));
  EXPECT_FALSE(gone.get_key(KeyCode::JoystickButton7));
  EXPECT_FLOAT_EQ(gone.get_axis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(gone.get_axis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, TypedTextReachesTheConsoleForOneFrame) {
  EXPECT_EQ(frame({text("pr"), text("efs é")}).input_string(), "prefs é");
  EXPECT_EQ(frame().input_string(), "");
}

}  // namespace
}  // namespace ih::test
