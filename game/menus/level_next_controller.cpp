/*
 * Shows the levels one page at a time on a fixed set of button slots, each with an unlocked and a
 * locked variant. Enabling or resetting runs find_newest_page, which sets the page size, the page
 * total and the current page, and then fill_page, which writes that page onto the slots. Drags,
 * touches and the wheel end in the same two handlers as the next and previous buttons; these
 * change the current page and leave the redraw to turn.
 */
#include "game/menus/level_next_controller.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/play_fx.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/ui/interface_cue.h"
#include "game/state/pref_keys.h"
#include "game/menus/Language_Changer_Manager.h"

namespace ih {

namespace {

// Gives null for an index outside the list, so the unlocked and locked lists may differ in length;
// the helpers below accept that null.
Object* entry(const std::vector<Ref<Object>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                             : nullptr;
}

void set_active(Object* o, bool active) {
  if (o) o->set_active(active);
}

void fire(Object* o, const char* trigger) {
  if (!o) return;
  if (Animator* animator = o->get_component<Animator>()) animator->set_trigger(trigger);
}

}  // namespace

void level_next_controller::bind(MessageTable& t) {
  t.on("next_btn_click", &level_next_controller::next_btn_click);
  t.on("pre_btn_click", &level_next_controller::pre_btn_click);
  t.on("level_reset", &level_next_controller::level_reset);
  t.on("fill_page", &level_next_controller::fill_page);
}

bool level_next_controller::find_newest_page() {
  // Slot 0 is not used as a button: a list of 11 entries makes a page of 10, and fill_page counts
  // from 1.
  LevelsInPanel = static_cast<int>(unlocked_levels.size()) - 1;
  if (LevelsInPanel < 1) {
    Log::warning("level_next_controller: no level buttons; the page stays empty");
    LevelsInPanel = 0;
    return false;
  }
  TotalPanels = k_levels_covered / LevelsInPanel;
  set_active(PanelToOpen.get(), false);
  const int newest = Prefs::get(keys::levels_unlocked);
  level_no = newest;
  // Divided as floats, since whole division would lose the started page. With 10 a page, newest
  // level 23 gives 2.3 and page 3, while level 20 gives exactly 2 and page 2.
  const float x = static_cast<float>(newest) / static_cast<float>(LevelsInPanel);
  panel_no = x;
  // The smallest page not below x, at least 1; past the last page nothing matches and the
  // page shown stays, and a page past the last one falls back to the first.
  for (int i = 1; i <= TotalPanels; ++i) {
    if (x <= 1.0f) {
      count = 1;
    } else if (static_cast<float>(i) < x && x <= static_cast<float>(i + 1)) {
      count = i + 1;
    }
  }
  // With 5 pages and x at 5.3, the loop's last step sets page 6, which becomes page 1 here.
  if (count > TotalPanels) count = 1;
  return true;
}

void level_next_controller::on_enable() {
  if (find_newest_page()) fill_page(count);
}

void level_next_controller::level_reset() {
  if (!find_newest_page()) return;
  send_interface_cue(play_fx::k_click);
  fill_page(count);
  fire(PanelToOpen.get(), "pre");
}

void level_next_controller::fill_page(int page) {
  const int newest = Prefs::get(keys::levels_unlocked);
  const int k = LevelsInPanel;
  for (int i = 1; i <= k; ++i) {
    // With 10 a page, page 3 covers level 21 in slot 1 to level 30 in slot 10.
    const int level = (page - 1) * k + i;
    Object* open = entry(unlocked_levels, i);
    Object* closed = entry(locked_levels, i);
    // Each branch switches the slot's other variant off, so a slot reused from another page does
    // not show both.
    if (level <= newest) {
      if (open) {
        if (auto* handler = open->get_component<LevelUnlockedHandler>()) {
          handler->MyLevel = level;
          handler->show_number(level);
        }
        open->set_active(true);
        Animator* animator = open->get_component<Animator>();
        Transform* highlight = open->transform().child(0);
        const bool newest_level = level == newest;
        // Slots are reused between pages, so the animation and highlight are set both ways;
        // otherwise a slot that once held the newest level would keep them. The highlight is taken
        // to be the button's first child.
        if (animator) animator->set_enabled(newest_level);
        if (highlight) highlight->game_object().set_active(newest_level);
      }
      set_active(closed, false);
    } else {
      set_active(open, false);
      if (closed) {
        if (auto* handler = closed->get_component<LevelUnlockedHandler>()) {
          handler->show_number(level);
        }
        closed->set_active(true);
      }
    }
  }
  set_active(PanelToOpen.get(), true);
  if (Text* indicator = page_indicator.get()) {
    // The text is translated at each fill, so a changed language appears here the next time a page
    // is filled.
    indicator->text = Language_Changer_Manager::compose("page {0} / {1}", {std::to_string(page), std::to_string(TotalPanels)});
  }
}

// Draws whatever page count holds, so callers change count first. The trigger comes after
// fill_page, which has switched the panel on again by then.
void level_next_controller::turn(const char* trigger) {
  set_active(PanelToOpen.get(), false);
  fill_page(count);
  fire(PanelToOpen.get(), trigger);
  send_interface_cue(play_fx::k_click, SendOptions::DontRequireReceiver);
}

void level_next_controller::next_btn_click() {
  // Wraps round: after page 5 of 5 comes page 1, and pre_btn_click goes from page 1 to page 5.
  count = count >= TotalPanels ? 1 : count + 1;
  turn("next");
}

void level_next_controller::pre_btn_click() {
  count = count <= 1 ? TotalPanels : count - 1;
  turn("pre");
}

void level_next_controller::turn_by_direction(Vec2 moved) {
  const float length = std::sqrt(moved.x * moved.x + moved.y * moved.y);
  // A pointer that did not move has no direction (and turns nothing).
  currentSwipe = length > 0 ? moved / length : Vec2(0, 0);
  // The movement is scaled to length 1 first, so the limit tests its slope and not its distance:
  // (30, 40) becomes (0.6, 0.8). Moving right brings the previous page, moving left the next.
  const bool level = currentSwipe.y > -k_swipe_max_y && currentSwipe.y < k_swipe_max_y;
  if (currentSwipe.x > 0 && level) {
    pre_btn_click();
  } else if (currentSwipe.x < 0 && level) {
    next_btn_click();
  }
}

void level_next_controller::on_drag(PointerEventData& event) {
  // Only the mouse is handled here; update follows touches itself, so one finger swipe does not
  // turn two pages.
  if (event.pointer_id != k_mouse_pointer_id || LevelsInPanel < 1) return;
  // Drag events keep coming while the button is held; the flag limits each press to one page,
  // however far the pointer goes.
  if (drag_turned_) return;
  const Vec2 moved = event.position - event.press_position;
  const float width = RectTransform::of(game_object()).screen_rect().width;
  // The needed distance is a share of this object's width on screen, so it grows and shrinks with
  // the display.
  if (std::abs(moved.x) < width * k_drag_share) return;
  drag_turned_ = true;
  turn_by_direction(moved);
}

void level_next_controller::update() {
  const InputState& input = game_object().engine().input();
  // Releasing the button is what allows the next drag to turn a page.
  if (!input.get_key(KeyCode::Mouse0)) drag_turned_ = false;
  // The wheel turns a page per frame it rolls: down (towards the player) the next one.
  const float wheel = input.mouse_scroll().y;
  if (wheel < 0) {
    next_btn_click();
  } else if (wheel > 0) {
    pre_btn_click();
  }

  if (Input::touch_count() < 1) return;
  const Touch touch = Input::get_touch(0);
  // A touch is judged once, when the finger lifts, from where it first came down; the phases in
  // between are ignored.
  if (touch.phase == TouchPhase::Began) {
    firstPressPos = touch.position;
  } else if (touch.phase == TouchPhase::Ended) {
    secondPressPos = touch.position;
    turn_by_direction(secondPressPos - firstPressPos);
  }
}

}  // namespace ih
