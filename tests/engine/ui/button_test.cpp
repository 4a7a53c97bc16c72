/*
 * Checks how clicks come about and whom they reach, from a bare listener list up to a button
 * driven by pointer, mouse and touch input. The first tests use a UiEvent alone; the fixture then
 * puts a button on a canvas and counts its clicks through a listener. Input enters at three
 * depths: click() called directly, events->process with a pointer id, a position and a phase, or
 * the engine's InputState followed by step_frame with process_input switched on.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

TEST(UiEventListeners, RemovedIndividuallyByTheirIds) {
  UiEvent<> event;
  std::string calls;
  const ListenerId a = event.add_listener([&] { calls += "a"; });
  const ListenerId b = event.add_listener([&] { calls += "b"; });
  event.add_listener([&] { calls += "c"; });
  EXPECT_NE(a, b);
  EXPECT_TRUE(event.remove_listener(b));
  // The id is spent after the first removal, so a repeat reports false and leaves the other
  // listeners alone.
  EXPECT_FALSE(event.remove_listener(b));
  event.invoke();
  EXPECT_EQ(calls, "ac");
  event.remove_all_listeners();
  event.invoke();
  EXPECT_EQ(calls, "ac");
  EXPECT_EQ(event.listener_count(), 0);
}

TEST(UiEventListeners, ChangesDuringAnInvokeApplyFromTheNextOne) {
  UiEvent<int> event;
  std::vector<std::string> calls;
  // Both ids are declared first because the listener below captures them by reference; `later`
  // gets its value only after that listener is registered, but before the first invoke.
  ListenerId self = 0, later = 0;
  self = event.add_listener([&](int v) {
    calls.push_back("self" + std::to_string(v));
    event.remove_listener(self);
    event.remove_listener(later);
    // The inner listener refers only to `calls`, a local of the test, so it stays valid after the
    // listener that added it is removed.
    event.add_listener([&](int w) { calls.push_back("added" + std::to_string(w)); });
  });
  later = event.add_listener([&](int v) { calls.push_back("later" + std::to_string(v)); });

  event.invoke(1);
  // The snapshot still calls `later`, which was removed mid-call; the new one waits.
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "later1"}));
  // Both removals and the addition have taken hold by now, so one listener is left and it gets
  // this call's argument.
  event.invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "later1", "added2"}));
}

TEST(UiEventListeners, MessageListenersAreListedUntilRemoved) {
  Engine engine(EngineOptions::quiet());
  Object& target = engine.create_object("Target");
  UiEvent<> event;
  // A plain listener has no target or message, so it must not show up among the names read below.
  event.add_listener([] {});
  const ListenerId play = event.add_message_listener(target, "play");
  event.add_message_listener(target, "stop");
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& binding : event.message_bindings()) {
      EXPECT_EQ(binding.target.get(), &target);
      out.push_back(binding.message.name());
    }
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"play", "stop"}));
  event.remove_listener(play);
  EXPECT_EQ(names(), std::vector<std::string>{"stop"});
  event.remove_all_listeners();
  EXPECT_TRUE(names().empty());
}

// Puts a 200x80 button at (100, 100), so that points from there to (300, 180) hit it, and a
// separate image from x 500 to 600 that gives a press or release somewhere else to land.
class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    Object& o = element(*canvas_object, "Play", {100, 100, 200, 80});
    graphic = &o.add_component<Image>();
    button = &o.add_component<Button>();
    // `clicks` counts what a listener hears, independently of the button's own click_count().
    button->on_click.add_listener([this] { ++clicks; });
    // A label child: its text takes hits, and they reach the button above it.
    Object& label = element(o, "Label", {0, 0, 200, 80});
    label.add_component<Text>().text = "PLAY";
    image(*canvas_object, "Elsewhere", {500, 100, 100, 100});
  }

  Image* graphic = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickRunsOnlyWhenInteractableActiveAndEnabled) {
  EXPECT_TRUE(button->click());
  EXPECT_EQ(clicks, 1);

  // Each condition is switched off alone and restored before the next, so every refusal has a
  // single cause. The refusals count nowhere: the total of 2 comes from the first and last calls.
  button->set_interactable(false);
  EXPECT_FALSE(button->click());
  button->set_interactable(true);
  button->set_enabled(false);
  EXPECT_FALSE(button->click());
  button->set_enabled(true);
  button->game_object().set_active(false);
  EXPECT_FALSE(button->click());
  button->game_object().set_active(true);
  EXPECT_TRUE(button->click());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->click_count(), 2);
}

TEST_F(ButtonTest, PressAndReleaseOverTheSameButtonClicks) {
  events->process(0, {150, 120}, PointerPhase::Down);  // on the label, bubbles to the button
  EXPECT_EQ(button->current_state(), SelectionState::Pressed);
  EXPECT_EQ(clicks, 0);
  // The pointer moves by (100, 30) but stays inside the button. The fixture puts no drag handler
  // around it, unlike the drag area test below, and the click stands.
  events->process(0, {250, 150}, PointerPhase::Drag);
  events->process(0, {250, 150}, PointerPhase::Up);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->current_state(), SelectionState::Normal);  // a lifted finger leaves
}

TEST_F(ButtonTest, NoClickWhenPressOrReleaseIsElsewhere) {
  events->process(0, {150, 120}, PointerPhase::Down);
  events->process(0, {550, 150}, PointerPhase::Up);
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(button->current_state(), SelectionState::Pressed);

  // Each gesture has its own pointer id, which keeps its press apart from the one before.
  events->process(1, {550, 150}, PointerPhase::Down);
  events->process(1, {150, 120}, PointerPhase::Up);
  EXPECT_EQ(clicks, 0);

  // Dragging out and back in before lifting still clicks.
  events->process(2, {150, 120}, PointerPhase::Down);
  events->process(2, {550, 150}, PointerPhase::Drag);
  events->process(2, {160, 130}, PointerPhase::Up);
  EXPECT_EQ(clicks, 1);
}

/// A list that drags: it hears every move of a press begun on a button inside it.
class DragCatcher : public Component, public IDragHandler {
  IH_COMPONENT(DragCatcher)

 public:
  int drags = 0;
  void on_drag(PointerEventData&) override { ++drags; }
};

TEST_F(ButtonTest, InADragAreaADragPastTheThresholdNoLongerClicks) {
  struct Case {
    float moved;  // pixels from the press before the release, over the same button
    bool clicks;
  };
  // The rows are built from the engine's own constant and so follow it if it changes. The limit is
  // inclusive: a move of t - 1 still clicks, a move of exactly t does not.
  const float t = EventSystem::k_drag_threshold;
  const Case cases[] = {{0, true}, {t - 1, true}, {t, false}, {3 * t, false}};
  Object& list = image(*canvas_object, "List", {0, 400, 1600, 400}).game_object();
  DragCatcher& catcher = list.add_component<DragCatcher>();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.moved);
    const float x = 300.0f * static_cast<float>(i);
    Object& o = element(list, "Level" + std::to_string(i), {x, 100, 200, 80});
    o.add_component<Image>();
    Button& level = o.add_component<Button>();
    // The list starts at y 400 and the button 100 above that, so y 520 is 20 units into the
    // button. Starting 10 units from its left edge leaves 190 to the right; the longest move, 3 *
    // t, has to fit in there, or the case would test leaving the button instead of the threshold.
    const Vec2 press{x + 10, 520};
    const int drags = catcher.drags;
    events->process(k_mouse_pointer_id, press, PointerPhase::Down);
    events->process(k_mouse_pointer_id, press + Vec2(c.moved, 0), PointerPhase::Drag);
    events->process(k_mouse_pointer_id, press + Vec2(c.moved, 0), PointerPhase::Up);
    // The list hears one drag per gesture whatever the distance, even zero; only the click depends
    // on the threshold.
    EXPECT_EQ(catcher.drags, drags + 1);
    EXPECT_EQ(level.click_count(), c.clicks ? 1 : 0);
    // The next press starts afresh.
    events->process(k_mouse_pointer_id, press, PointerPhase::Down);
    events->process(k_mouse_pointer_id, press, PointerPhase::Up);
    // One more than before in each case: 2 where the first gesture clicked, 1 where the drag
    // cancelled it.
    EXPECT_EQ(level.click_count(), c.clicks ? 2 : 1);
  }
}

TEST_F(ButtonTest, CoveredOrNonInteractableButtonsDoNotClick) {
  button->set_interactable(false);
  events->process(0, {150, 120}, PointerPhase::Down);
  events->process(0, {150, 120}, PointerPhase::Up);
  EXPECT_EQ(clicks, 0);
  button->set_interactable(true);

  // The button is interactable again, so what stops the click now is the full-screen image on a
  // canvas sorted above it.
  Object& cover = root_canvas("Modal", 1);
  image(cover, "Blocker", {0, 0, 1920, 1080});
  events->process(0, {150, 120}, PointerPhase::Down);
  events->process(0, {150, 120}, PointerPhase::Up);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TintFollowsTheState) {
  // No frame is stepped in this test, so the tint has to change as soon as the state does.
  const ColorBlock& c = button->colors();
  EXPECT_EQ(graphic->tint, c.normal_color);
  // The mouse id matters: a lifted finger, as in the press test above, ends in Normal, while the
  // mouse still hovers and ends in Highlighted.
  events->process(k_mouse_pointer_id, {150, 120}, PointerPhase::Move);
  EXPECT_EQ(button->current_state(), SelectionState::Highlighted);
  EXPECT_EQ(graphic->tint, c.highlighted_color);
  events->process(k_mouse_pointer_id, {150, 120}, PointerPhase::Down);
  EXPECT_EQ(graphic->tint, c.pressed_color);
  events->process(k_mouse_pointer_id, {150, 120}, PointerPhase::Up);
  EXPECT_EQ(button->current_state(), SelectionState::Highlighted);  // the mouse stays over
  button->set_interactable(false);
  EXPECT_EQ(graphic->tint, c.disabled_color);
  EXPECT_FLOAT_EQ(graphic->drawn_color().a, c.disabled_color.a);
}

TEST_F(ButtonTest, ListenerRemovingItselfDuringAClick) {
  int once = 0;
  ListenerId id = 0;
  // Captures `id` by reference; a copy taken here would still be 0 when the listener asks to be
  // removed.
  id = button->on_click.add_listener([&] {
    ++once;
    button->on_click.remove_listener(id);
  });
  button->click();
  button->click();
  EXPECT_EQ(once, 1);
  // The fixture's own listener hears both clicks, undisturbed by the removal beside it.
  EXPECT_EQ(clicks, 2);
}

/// Counts the named operation a button sends.
class Receiver : public Component {
  IH_COMPONENT(Receiver)

 public:
  int plays = 0;
  // Starts at a value no test sends, so an undelivered message cannot look like a delivered one.
  int last_level = -1;

 private:
  // Ties message names to the private handlers; a button reaches them by sending the same name.
  static void bind(MessageTable& t) {
    t.on("OnPlay", &Receiver::on_play);
    t.on("OnLevel", &Receiver::on_level);
  }
  void on_play() { ++plays; }
  void on_level(int level) { last_level = level; }
};

TEST_F(ButtonTest, MessageListenerReachesTheTargetUntilItIsDestroyed) {
  Object& target = engine.create_object("Menu");
  Receiver& r = target.add_component<Receiver>();
  button->on_click.add_message_listener(target, "OnPlay");
  // The argument is fixed at registration and handed to on_level as an int when the button is
  // clicked.
  button->on_click.add_message_listener(target, "OnLevel", MessageArg(3));
  button->click();
  EXPECT_EQ(r.plays, 1);
  EXPECT_EQ(r.last_level, 3);

  // `r` refers to a component of this object, so it must not be read from here on.
  engine.destroy(target);
  engine.step_frame();
  EXPECT_TRUE(button->click());  // the dead target is skipped
  EXPECT_FALSE(engine.log().contains(LogLevel::Error, "no receiver"));
}

TEST_F(ButtonTest, CapturedMouseClicksNoControl) {
  // Mouse look owns the mouse: its button fires the weapon, it does not press the HUD.
  events->process_input = true;
  InputState& in = engine.input();
  in.set_cursor_locked(true);
  in.set_mouse_position({150, 120});
  in.press(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_NE(button->current_state(), SelectionState::Pressed);
  in.release(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_EQ(clicks, 0);

  // The same spot and button click once the cursor is free, which shows that the lock was what
  // held the click back.
  in.set_cursor_locked(false);
  in.press(KeyCode::Mouse0);
  in.release(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, EventSystemReadsMouseAndTouchInput) {
  events->process_input = true;
  InputState& in = engine.input();
  in.set_mouse_position({150, 120});
  in.press(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_EQ(button->current_state(), SelectionState::Pressed);
  in.release(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events->is_pointer_over_game_object());

  // A press and release inside one frame still clicks.
  in.press(KeyCode::Mouse0);
  in.release(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_EQ(clicks, 2);

  // While a touch is down the mouse is ignored (a backend may report both for one finger).
  in.set_touches({Touch{4, {160, 130}, {0, 0}, TouchPhase::Began}});
  // The finger and the mouse both go down over the button. If both were handled the count would
  // rise by two; it goes from 2 to 3.
  in.press(KeyCode::Mouse0);
  engine.step_frame();
  in.set_touches({Touch{4, {160, 130}, {0, 0}, TouchPhase::Ended}});
  in.release(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_EQ(clicks, 3);
  // Asks by the touch's id, 4, which still reports being over an object in the frame where the
  // touch ended.
  EXPECT_TRUE(events->is_pointer_over_game_object(4));
  EXPECT_EQ(EventSystem::current(), events);
}

}  // namespace
}  // namespace ih::test
