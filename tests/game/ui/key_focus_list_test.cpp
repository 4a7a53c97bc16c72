// Up, Down and Enter over a column of buttons: what cannot be pressed is passed over, and the
// focus moves on when its button goes away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/ui/key_focus_list.h"
#include "tests/game/ui/key_press.h"

namespace ih {
namespace {

// Builds a column of four buttons, B0 to B3, whose clicks add their index to pressed. The engine
// owns the objects, so the raw pointers here stay usable as long as it lives.
class KeyFocusListTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  KeyFocusList* list = nullptr;
  Object* frame = nullptr;
  std::vector<Button*> buttons;
  std::vector<int> pressed;

  void SetUp() override {
    Object& column = engine.create_object("Column");
    for (int i = 0; i < 4; ++i) {
      Button& b = engine.create_object("B" + std::to_string(i), &column.transform()).add_component<Button>();
      b.on_click.add_listener([this, i] { pressed.push_back(i); });
      buttons.push_back(&b);
    }
    frame = &engine.create_object("Focus", &column.transform());
    list = &column.add_component<KeyFocusList>();
    for (Button* b : buttons) list->buttons.emplace_back(*b);
    list->highlight = Ref<Object>(*frame);
    // Lets the list start and settle its focus before a test sends keys.
    engine.step_frame();
  }
  void key(KeyCode k) { test::press_key(engine, k); }
};

TEST_F(KeyFocusListTest, ArrowsMoveOverWhatCanBePressedAndEnterPressesIt) {
  buttons[1]->game_object().set_active(false);
  buttons[3]->set_interactable(false);
  engine.step_frame();
  EXPECT_EQ(list->focused(), 0);
  struct Step {
    KeyCode key;
    int focused;
  } steps[] = {{KeyCode::Down, 2}, {KeyCode::Down, 2}, {KeyCode::Up, 0}, {KeyCode::Up, 0}, {KeyCode::Down, 2}};
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(list->focused(), s.focused);
    // The frame follows the focus by becoming a child of the focused button.
    EXPECT_EQ(frame->transform().parent(), &buttons[static_cast<size_t>(s.focused)]->transform());
  }
  key(KeyCode::Return);
  EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST_F(KeyFocusListTest, TheFocusMovesOnWhenItsButtonGoesAndHidesWithTheLast) {
  key(KeyCode::Down);
  key(KeyCode::Down);
  ASSERT_EQ(list->focused(), 2);
  buttons[2]->game_object().set_active(false);
  engine.step_frame();
  EXPECT_EQ(list->focused(), 3);
  buttons[3]->game_object().set_active(false);
  engine.step_frame();
  // With 2 and 3 gone there is nothing further down, so the focus turns back to the nearest button
  // above, 1 and not 0.
  EXPECT_EQ(list->focused(), 1);
  for (Button* b : buttons) b->game_object().set_active(false);
  engine.step_frame();
  EXPECT_EQ(list->focused(), -1);
  EXPECT_FALSE(frame->active_self());
  // With no focus left, Enter must not reach a button that had it before.
  key(KeyCode::Return);
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace ih
