// The keyboard's and the gamepad's way through a screen: only controls a click could reach
// take the focus (never those under a panel on top), the arrows and the d-pad move it, Enter
// and A press the focused button (not the screen's Enter button; on a screen without one a
// first Enter frames the first control), B presses the Escape one,
// left and right move a slider, and nothing moves while the mouse looks in a mission.
#include "game/ui/menu_navigator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ui/cursor_release.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_focus.h"

namespace ih::test {
namespace {

class MenuNavigatorTest : public ::testing::Test {
 protected:
  MenuNavigatorTest() {
    Object& canvas = engine.create_object("Canvas");
    canvas.add_component<Canvas>();
    RectTransform::of(canvas);
    engine.create_object("EventSystem").add_component<EventSystem>().process_input = false;
    Transform& root = canvas.transform();
    // A column of three, the middle one the screen's Enter button, and a slider below.
    for (int i = 0; i < 3; ++i) {
      Button& b = ui_button(engine, "Row" + std::to_string(i), root, {0, 1}, {100, -100.0f - 150.0f * i}, {400, 100},
                            "", [this, i] { ++clicks[i]; });
      if (i == 1) KeyShortcut::add(b, KeyCode::Return);
    }
    slider = &ui_slider(engine, "Slider", root, {0, 1}, {100, -600}, {400, 40});
    // A panel over everything, with its own two buttons, one of them Escape's.
    Object& panel = ui_panel(engine, "Panel", root, {0, 0, 0, 0.8f});
    ui_button(engine, "Yes", panel.transform(), {0.5f, 0.5f}, {-200, 0}, {300, 100}, "", [this] { ++yes; });
    KeyShortcut::add(ui_button(engine, "No", panel.transform(), {0.5f, 0.5f}, {200, 0}, {300, 100}, "",
                               [this, &panel] {
                                 ++no;
                                 panel.set_active(false);
                               }),
                     KeyCode::Escape);
    this->panel = &panel;
    navigator = &MenuNavigator::ensure(engine);
    engine.step_frame();
  }

  void tap(KeyCode key) {
    engine.input().press(key);
    engine.step_frame();
    engine.input().release(key);
    engine.step_frame();
  }
  std::string focused() {
    const Selectable* s = UiFocus::of(engine).focused();
    return s ? s->game_object().name() : "none";
  }
  std::vector<std::string> reachable() {
    std::vector<std::string> out;
    for (Selectable* s : navigator->reachable()) out.push_back(s->game_object().name());
    std::sort(out.begin(), out.end());
    return out;
  }

  Engine engine{EngineOptions::quiet()};
  MenuNavigator* navigator = nullptr;
  Slider* slider = nullptr;
  Object* panel = nullptr;
  int clicks[3] = {0, 0, 0};
  int yes = 0, no = 0;
};

TEST_F(MenuNavigatorTest, OnlyWhatAClickCouldReachTakesTheFocus) {
  EXPECT_EQ(reachable(), (std::vector<std::string>{"No", "Yes"}));
  tap(KeyCode::Right);
  EXPECT_EQ(focused(), "Yes") << "the top left first";
  tap(KeyCode::Right);
  EXPECT_EQ(focused(), "No");
  tap(KeyCode::Down);
  EXPECT_EQ(focused(), "No") << "nothing below on the panel";
  tap(KeyCode::JoystickButton1);  // B: the panel's Escape button
  EXPECT_EQ(no, 1);
  EXPECT_EQ(reachable(), (std::vector<std::string>{"Row0", "Row1", "Row2", "Slider"}));
}

TEST_F(MenuNavigatorTest, OnAQuestionWithoutAnEnterButtonTheFirstEnterShowsTheFrame) {
  // A question on top of the screen: neither of its buttons is Enter's, and the one under it
  // cannot be reached.
  panel->add_component<CursorRelease>();
  engine.step_frame();
  tap(KeyCode::Return);
  EXPECT_EQ(focused(), "Yes") << "framed, not pressed";
  EXPECT_EQ(yes + no + clicks[1], 0);
  tap(KeyCode::Return);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(clicks[1], 0) << "never the button under the panel";
}

TEST_F(MenuNavigatorTest, EnterPressesTheFocusedButtonAndTheArrowsMoveIt) {
  panel->set_active(false);
  engine.step_frame();
  // Nothing focused: Enter is the screen's Enter button.
  tap(KeyCode::Return);
  EXPECT_EQ(clicks[1], 1);
  tap(KeyCode::Down);
  EXPECT_EQ(focused(), "Row1") << "the screen's Enter button first";
  tap(KeyCode::Up);
  EXPECT_EQ(focused(), "Row0");
  tap(KeyCode::Return);
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 1) << "only the focused button";
  tap(KeyCode::JoystickDpadDown);
  tap(KeyCode::JoystickDpadDown);
  tap(KeyCode::JoystickDpadDown);
  EXPECT_EQ(focused(), "Slider");
  const float before = slider->value();
  tap(KeyCode::Right);
  EXPECT_NEAR(slider->value(), before + 0.04f, 1e-4f);
  tap(KeyCode::JoystickButton0);  // A on a slider presses nothing
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 2);
  tap(KeyCode::Tab);
  EXPECT_EQ(focused(), "Row0") << "Tab wraps round the reading order";
}

TEST_F(MenuNavigatorTest, AClickOrACapturedMouseLeavesTheKeysAlone) {
  panel->set_active(false);
  tap(KeyCode::Down);
  ASSERT_EQ(focused(), "Row1");
  // A click puts the mouse in charge: the focus goes.
  tap(KeyCode::Mouse0);
  EXPECT_EQ(focused(), "none");
  // Playing, the arrows walk: nothing takes the focus.
  engine.input().set_cursor_locked(true);
  tap(KeyCode::Down);
  EXPECT_EQ(focused(), "none");
  engine.input().set_cursor_locked(false);
  // A gamepad player sees where he is at once.
  engine.input().set_last_device(InputDevice::Gamepad);
  engine.step_frame();
  EXPECT_EQ(focused(), "Row1");
}

}  // namespace
}  // namespace ih::test
