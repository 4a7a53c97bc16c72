/*
 * Feeds pointer moves by hand to a button made by ui_button and checks when its hover veil shows,
 * where it is drawn and when it is dropped. The event system's own input is switched off, so the
 * positions given here are the ones that count.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/hover_highlight.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih::test {
namespace {

TEST(HoverHighlight, AButtonLightsUpUnderTheMouseOverAllItShows) {
  Engine engine(EngineOptions::quiet());
  Object& canvas = engine.create_object("Canvas");
  canvas.add_component<Canvas>();
  RectTransform::of(canvas);
  EventSystem& events = engine.create_object("EventSystem").add_component<EventSystem>();
  events.process_input = false;
  // A dark face, and a look laid over it after the button was made (as a switch has).
  Button& button = ui_button(engine, "Switch", canvas.transform(), {0, 0}, {100, 100}, {300, 90}, "", {},
                             ui_style::k_chip);
  Object& look = ui_element(engine, "On", button.transform(), {0.5f, 0.5f}, {0, 0}, {300, 90}).game_object();
  add_backing(look, ui_style::k_good, false);
  const HoverHighlight& hover = *button.get_component<HoverHighlight>();
  // The button's middle: 100 + 300 / 2 = 250 across and 100 + 90 / 2 = 145 up. The other point
  // lies well outside it.
  const Vec2 on{250, 145};
  const Vec2 off{900, 700};

  EXPECT_FALSE(hover.shown());
  events.process(k_mouse_pointer_id, on, PointerPhase::Move);
  ASSERT_TRUE(hover.shown());
  // Later siblings are drawn on top, so the veil must be the last child even though the look was
  // added after the button was made.
  Transform& veil = *button.transform().child(button.transform().child_count() - 1);
  EXPECT_EQ(veil.game_object().name(), "Hover") << "drawn over the look";
  EXPECT_EQ(events.raycast(on)->game_object().name(), "Switch") << "the veil takes no clicks";
  events.process(k_mouse_pointer_id, off, PointerPhase::Move);
  EXPECT_FALSE(hover.shown());

  // A button that cannot be pressed does not light up, and a hidden one forgets its hover.
  button.set_interactable(false);
  events.process(k_mouse_pointer_id, on, PointerPhase::Move);
  EXPECT_FALSE(hover.shown());
  // The pointer leaves first, so that the next move enters a button that can be pressed again.
  events.process(k_mouse_pointer_id, off, PointerPhase::Move);
  button.set_interactable(true);
  events.process(k_mouse_pointer_id, on, PointerPhase::Move);
  ASSERT_TRUE(hover.shown());
  // No pointer event follows, so switching the button off must itself clear the hover.
  button.game_object().set_active(false);
  EXPECT_FALSE(hover.shown());
}

}  // namespace
}  // namespace ih::test
