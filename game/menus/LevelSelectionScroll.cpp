/*
 * Slides a level list over a number of frames until the newest level's button reaches a reference
 * point. Enabling starts begin_scroll, which waits a frame, records the panel's position and works
 * out the start and end points. From then on update places the panel each frame, until the end is
 * reached or StartDrag clears the running flag. Disabling puts the panel back at the recorded
 * position.
 */
#include "game/menus/LevelSelectionScroll.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/level_selection_locking.h"
#include "game/state/pref_keys.h"

namespace ih {

void LevelSelectionScroll::bind(MessageTable& t) {
  t.on("StartDrag", &LevelSelectionScroll::StartDrag);
}

Vec3 LevelSelectionScroll::position_of(const Object& object) {
  if (const auto* rt = object.get_component<RectTransform>()) {
    const Vec2 p = rt->frame_in_canvas().pivot_position;
    return {p.x, p.y, 0.0f};
  }
  return object.transform().position();
}

Vec3 LevelSelectionScroll::panel_position() const {
  const Object* list = panel.get();
  if (!list) return {0, 0, 0};
  if (const auto* rt = list->get_component<RectTransform>()) {
    return {rt->anchored_position.x, rt->anchored_position.y, 0.0f};
  }
  return list->transform().position();
}

void LevelSelectionScroll::place_panel(const Vec3& position) {
  Object* list = panel.get();
  if (!list) return;
  if (auto* rt = list->get_component<RectTransform>()) {
    rt->anchored_position = {position.x, position.y};
  } else {
    list->transform().set_position(position);
  }
}

void LevelSelectionScroll::on_enable() {
  // Cleared before the routine starts, so a disable during its one-frame wait does not move the
  // panel to a position from an earlier enable.
  captured_ = false;
  start = false;
  start_routine(begin_scroll());
}

Routine LevelSelectionScroll::begin_scroll() {
  // One frame lets the list lay itself out first.
  co_await next_frame();
  step_ = 1;
  // With 20 frames the progress starts at 0.05. A frame count of zero or less is taken as 1, which
  // avoids dividing by zero.
  time_Fac = 1.0f / (frames > 0 ? frames : 1.0f);
  OriginalPos_PanelObj = panel_position();
  captured_ = panel.get() != nullptr;
  if (const auto* holder = game_object().get_component_in_parent<level_selection_locking>()) {
    Levels_Unlocked = holder->unlocked_levels;
  }
  UnLocked_Level = Prefs::get(keys::levels_unlocked);
  if (UnLocked_Level > k_levels_covered) UnLocked_Level = 1;

  const Object* target = Com1.get();
  // The level number is itself the index into the list; a number outside it gives null and no
  // scroll.
  const Object* button =
      UnLocked_Level >= 0 && UnLocked_Level < static_cast<int>(Levels_Unlocked.size())
          ? Levels_Unlocked[static_cast<size_t>(UnLocked_Level)].get()
          : nullptr;
  if (!captured_ || !target || !button) co_return;  // nothing to bring into view

  const Vec3 from = position_of(*button);
  const Vec3 to = position_of(*target);
  const bool horizontal = Scroll_Type == selectType::HORIZONTAL;
  // The distance has no sign; the axis alone sets the direction, left or up. A button at x 900 and
  // a target at 300 move the panel 600 to the left.
  distance = horizontal ? std::fabs(to.x - from.x) : std::fabs(to.y - from.y);
  InitalPos = panel_position();
  DestPos = horizontal ? InitalPos - Vec3(distance, 0, 0) : InitalPos + Vec3(0, distance, 0);
  start = true;
}

void LevelSelectionScroll::update() {
  if (!start) return;
  // Progress of exactly 1 still places the panel at DestPos; with 20 frames, step 21 gives 1.05
  // and ends the scroll.
  if (time_Fac > 1.0f) {
    start = false;
    return;
  }
  place_panel(InitalPos + (DestPos - InitalPos) * time_Fac);
  // Counted, not summed: twenty additions of 0.05 overshoot 1 and would stop one frame short.
  ++step_;
  time_Fac = static_cast<float>(step_) / (frames > 0 ? frames : 1.0f);
}

void LevelSelectionScroll::StartDrag() { start = false; }

void LevelSelectionScroll::on_disable() {
  start = false;
  if (captured_) place_panel(OriginalPos_PanelObj);
  captured_ = false;
}

}  // namespace ih
