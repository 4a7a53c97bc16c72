/*
 * Builds the menu's level pages and its scrolling level list in a quiet engine and drives them
 * with clicks, touches, wheel, keys and drags. Pages stores the unlocked count, builds the pages
 * around a recording menu and turns the visible slots into strings, so a whole page is compared at
 * once. ScrollList lays out thirty buttons at round coordinates, so the panel's destination can be
 * worked out by hand. The table tests that vary the stored count or the starting gesture make a
 * new fixture per case, because page, stored count and click counts live in its engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/LevelSelectionScroll.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/level_next_controller.h"
#include "game/menus/level_pages_builder.h"
#include "game/menus/level_selection_locking.h"
#include "game/menus/mission_sel_locking.h"
#include "menu_fakes.h"

namespace ih::test {
namespace {

/// The two level operations of the main menu, recorded.
class FakeMenu : public Component {
  IH_COMPONENT(FakeMenu)

 public:
  // Kept in press order, so a test can compare the whole sequence of started levels and not just
  // the last one.
  std::vector<int> levels_started;
  int locked_presses = 0;
  void level_btn_pressed(int level) { levels_started.push_back(level); }
  void LockButtonPressed() { ++locked_presses; }

 private:
  // The page builder is given the menu only as a plain object, so the buttons reach these methods
  // by message name. A name that differs from the one sent would leave the recorded presses
  // unchanged.
  static void bind(MessageTable& t) {
    t.on("level_btn_pressed", &FakeMenu::level_btn_pressed);
    t.on("LockButtonPressed", &FakeMenu::LockButtonPressed);
  }
};

/// The level pages of the menu with 8 buttons, built after "levels_unlocked" is stored.
struct Pages {
  explicit Pages(int levels_unlocked) : engine(EngineOptions::quiet()) {
    // A negative count writes nothing, so the key stays absent as on a first start; 0 would be
    // stored as a real value.
    if (levels_unlocked >= 0) engine.prefs().set_int("levels_unlocked", levels_unlocked);
    // The counter has to exist before the pages are built, since building already plays clicks:
    // the missions test reads 3 straight after construction.
    cues = &add_cue_camera(engine);
    Object& menu_object = engine.create_object("Menu");
    menu = &menu_object.add_component<FakeMenu>();
    Object& canvas = engine.create_object("Canvas");
    canvas.add_component<Canvas>();
    RectTransform::of(canvas);
    made = build_level_pages(engine, canvas.transform(), Ref<Object>(menu_object));
    controller = made.pages;
  }

  /// Each button slot as shown: "9*" unlocked and highlighted, "9" unlocked, "#10" locked.
  std::vector<std::string> view() const {
    // Entry 0 of both button lists is skipped, so slot i lands at index i - 1 of the result. A
    // slot showing neither look gives an empty string, which matches no expected page.
    std::vector<std::string> slots;
    for (int i = 1; i <= controller->LevelsInPanel; ++i) {
      Object* open = controller->unlocked_levels[static_cast<size_t>(i)].get();
      Object* closed = controller->locked_levels[static_cast<size_t>(i)].get();
      std::string slot;
      if (open->active_self()) {
        const auto* handler = open->get_component<LevelUnlockedHandler>();
        slot = std::to_string(handler->MyLevel);
        EXPECT_EQ(handler->MyText->text, slot);
        // The highlight is the first child of the open button. The button's animator has to run
        // exactly when that child is shown, so a level that stops being the newest also stops
        // moving.
        const bool highlight = open->transform().child(0)->game_object().active_self();
        EXPECT_EQ(open->get_component<Animator>()->enabled(), highlight);
        if (highlight) slot += "*";
      }
      if (closed->active_self()) {
        EXPECT_TRUE(slot.empty()) << "slot " << i << " shows both looks";
        slot = "#" + closed->get_component<LevelUnlockedHandler>()->MyText->text;
      }
      slots.push_back(slot);
    }
    return slots;
  }

  // The page animator's last trigger gives the direction of the turn, which the page number can't
  // show when it wraps.
  std::string last_page_trigger() const {
    return made.page->get_component<Animator>()->last_trigger();
  }

  /// One touch from `from` to `to`: began in one frame, ended in the next.
  void swipe(Vec2 from, Vec2 to) {
    // Began and Ended need a frame each, because the swipe is judged from two separate touch
    // states. The last frame runs with no touches, so the ended one is not seen again by later
    // frames.
    engine.input().set_touches({Touch{0, from, {0, 0}, TouchPhase::Began}});
    engine.step_frame();
    engine.input().set_touches({Touch{0, to, to - from, TouchPhase::Ended}});
    engine.step_frame();
    engine.input().set_touches({});
    engine.step_frame();
  }

  // Declared first and so destroyed last: the pointers below lead to objects living in this
  // engine, and `made` is torn down while it still exists.
  Engine engine;
  CueCounter* cues = nullptr;
  FakeMenu* menu = nullptr;
  LevelPages made;
  level_next_controller* controller = nullptr;
};

using Slots = std::vector<std::string>;

// With 8 slots a page, the expected page is (level - 1) / 8 + 1 in whole numbers: 8 gives 1, 9
// gives 2 and 496 gives 62. Level 497 would give 63, one more than there are, and so falls back to
// page 1.
TEST(level_next_controller, OpensOnThePageOfTheNewestLevel) {
  struct Case {
    int levels_unlocked;  // -1: key absent
    int page;
    Slots slots;
  };
  const Case cases[] = {
      {1, 1, {"1*", "#2", "#3", "#4", "#5", "#6", "#7", "#8"}},
      {8, 1, {"1", "2", "3", "4", "5", "6", "7", "8*"}},
      {9, 2, {"9*", "#10", "#11", "#12", "#13", "#14", "#15", "#16"}},
      {-1, 1, {"#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8"}},
      {496, 62, {"489", "490", "491", "492", "493", "494", "495", "496*"}},
      // Past the last page: the first page, every level open and none the newest.
      {497, 1, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {700, 1, {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels_unlocked);
    Pages pages(c.levels_unlocked);
    EXPECT_EQ(pages.controller->LevelsInPanel, 8);
    EXPECT_EQ(pages.controller->TotalPanels, 62);
    // `count` is the number of the page on show, starting at 1, and not an amount of pages.
    EXPECT_EQ(pages.controller->count, c.page);
    EXPECT_TRUE(pages.made.page->active_self());
    EXPECT_EQ(pages.view(), c.slots);
  }
}

TEST(level_next_controller, NextAndPreviousWrapAround) {
  Pages pages(1);
  // Clicks are compared with this starting value, because construction has already played some.
  const int clicks = pages.cues->heard["Click"];
  pages.controller->pre_btn_click();
  EXPECT_EQ(pages.controller->count, 62);
  // Page 62 starts at 61 * 8 + 1 = 489. Only level 1 is open here, so all eight slots are locked.
  EXPECT_EQ(pages.view(), (Slots{"#489", "#490", "#491", "#492", "#493", "#494", "#495", "#496"}));
  // The trigger follows the button pressed and not the numbers: going from 1 to 62 still plays
  // "pre", and from 62 to 1 plays "next".
  EXPECT_EQ(pages.last_page_trigger(), "pre");
  pages.controller->next_btn_click();
  EXPECT_EQ(pages.controller->count, 1);
  EXPECT_EQ(pages.last_page_trigger(), "next");
  EXPECT_EQ(pages.view()[0], "1*");
  pages.controller->next_btn_click();
  EXPECT_EQ(pages.controller->count, 2);
  EXPECT_EQ(pages.cues->heard["Click"], clicks + 3);
}

TEST(level_next_controller, NearlyHorizontalSwipesTurnThePage) {
  struct Case {
    const char* name;
    Vec2 to;  // from (500, 500)
    int page;
  };
  // Starting on page 1, a result of 62 means one turn back, 2 one turn forward and 1 no turn. The
  // 20 degree cases use 400 * tan(20°), about 145.6, as their height; y grows upwards. The cases
  // put the steepest accepted angle somewhere between 20 and 45 degrees.
  const Case cases[] = {
      {"right: previous", {900, 500}, 62},
      {"left: next", {100, 500}, 2},
      {"left, 20 degrees up", {500 - 400, 500 + 145.6f}, 2},
      {"right, 20 degrees down", {500 + 400, 500 - 145.6f}, 62},
      {"45 degrees up", {800, 800}, 1},
      {"45 degrees down-left", {200, 200}, 1},
      {"straight up", {500, 900}, 1},
      {"no movement", {500, 500}, 1},
      {"one pixel left", {499, 500}, 2},  // there is no minimum length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pages pages(1);
    pages.swipe({500, 500}, c.to);
    EXPECT_EQ(pages.controller->count, c.page);
  }
}

TEST(level_next_controller, WheelArrowKeysAndMouseDragsTurnPagesAndTheIndicatorFollows) {
  Pages pages(9);
  EventSystem& events = pages.engine.create_object("EventSystem").add_component<EventSystem>();
  events.process_input = false;  // the pointer is fed below
  pages.engine.step_frame();     // shortcuts ignore the frame their buttons appeared in
  const Text& indicator = *pages.controller->page_indicator;
  EXPECT_EQ(indicator.text, "page 2 / 62");
  InputState& in = pages.engine.input();
  // The key is down for one frame and up for the next, so a following tap counts as a new press
  // and not as a key still held.
  auto tap = [&](KeyCode key) {
    in.press(key);
    pages.engine.step_frame();
    in.release(key);
    pages.engine.step_frame();
  };
  // One press, then moves to each point in turn, then the release at the last one.
  auto drag = [&](Vec2 from, std::vector<Vec2> through) {
    // Pointer events go straight to the event system with no frame between them; a single frame
    // follows the release. Several drag points therefore belong to one gesture, which may turn
    // only one page.
    events.process(k_mouse_pointer_id, from, PointerPhase::Down);
    for (Vec2 p : through) events.process(k_mouse_pointer_id, p, PointerPhase::Drag);
    events.process(k_mouse_pointer_id, through.back(), PointerPhase::Up);
    pages.engine.step_frame();
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    int page;
  };
  // Level 9 is slot 1 of page 2. Drags begin on its open button so that a drag wrongly taken for a
  // click would start a level and show up in levels_started.
  const Vec2 level9 = RectTransform::of(*pages.controller->unlocked_levels[1]).screen_rect().center();
  // The distance a drag must cover before it turns the page, as a share of the root's width on
  // screen. The steps below go 5 units past it or stop 5 units short.
  const float turn = RectTransform::of(*pages.made.root).screen_rect().width * level_next_controller::k_drag_share;
  // The steps share one fixture and each begins on the page left by the one before: 2, 3, 2, 3, 2,
  // 3, 2, 2, 2. Reordering them changes the expected numbers. The steep drag goes far enough
  // sideways but climbs just as much, which is 45 degrees.
  const Step steps[] = {
      {"wheel down: next", [&] { in.add_mouse_scroll({0, -1}); pages.engine.step_frame(); }, 3},
      {"wheel up: previous", [&] { in.add_mouse_scroll({0, 1}); pages.engine.step_frame(); }, 2},
      {"right arrow: next", [&] { tap(KeyCode::Right); }, 3},
      {"left arrow: previous", [&] { tap(KeyCode::Left); }, 2},
      {"drag left from a level: next, once", [&] { drag(level9, {level9 - Vec2(turn + 5, 0), level9 - Vec2(3 * turn, 0)}); }, 3},
      {"drag right: previous", [&] { drag(level9, {level9 + Vec2(turn + 5, 10)}); }, 2},
      {"short drag: nothing", [&] { drag(level9, {level9 - Vec2(turn - 5, 0)}); }, 2},
      {"steep drag: nothing", [&] { drag(level9, {level9 + Vec2(turn + 5, turn + 5)}); }, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(pages.controller->count, step.page);
    EXPECT_EQ(indicator.text, "page " + std::to_string(step.page) + " / 62");
  }
  // A drag that turned the page, or went far enough to be a drag, started no level.
  EXPECT_TRUE(pages.menu->levels_started.empty());
}

// Level 20 lies on page (20 - 1) / 8 + 1 = 3. From page 5 the reset goes there in one turn: one
// more click is heard, not one for each page crossed.
TEST(level_next_controller, ResetReturnsToTheNewestLevelsPage) {
  Pages pages(20);
  ASSERT_EQ(pages.controller->count, 3);
  pages.controller->next_btn_click();
  pages.controller->next_btn_click();
  ASSERT_EQ(pages.controller->count, 5);
  const int clicks = pages.cues->heard["Click"];
  pages.made.reset_button->get_component<Button>()->click();
  EXPECT_EQ(pages.controller->count, 3);
  EXPECT_EQ(pages.view(), (Slots{"17", "18", "19", "20*", "#21", "#22", "#23", "#24"}));
  EXPECT_EQ(pages.last_page_trigger(), "pre");
  EXPECT_EQ(pages.cues->heard["Click"], clicks + 1);
}

TEST(level_next_controller, ButtonsReachTheMenu) {
  Pages pages(9);
  // Slot 1 of page 2 is level 9, slot 2 is locked level 10.
  pages.controller->unlocked_levels[1]->get_component<Button>()->click();
  pages.controller->locked_levels[2]->get_component<Button>()->click();
  EXPECT_EQ(pages.menu->levels_started, std::vector<int>{9});
  EXPECT_EQ(pages.menu->locked_presses, 1);

  // One page forward goes from 2 to 3, and two back lead to 1. Slot 4 then stands for level 4, so
  // the number sent to the menu has to follow the page on show.
  pages.made.next_button->get_component<Button>()->click();
  EXPECT_EQ(pages.controller->count, 3);
  pages.made.previous_button->get_component<Button>()->click();
  pages.made.previous_button->get_component<Button>()->click();
  EXPECT_EQ(pages.controller->count, 1);
  pages.controller->unlocked_levels[4]->get_component<Button>()->click();
  EXPECT_EQ(pages.menu->levels_started, (std::vector<int>{9, 4}));
}

// Entry k opens at k * 496 levels, which is 0, 496 and 992. The cases sit on each limit and one
// below it. 496 is also the 62 pages of 8 levels, so the second mission opens when the last level
// of the first becomes available.
TEST(mission_sel_locking, MissionsOpenEvery496Levels) {
  struct Case {
    int levels_unlocked;
    std::vector<bool> open;
  };
  const Case cases[] = {
      {1, {true, false, false}},
      {495, {true, false, false}},
      {496, {true, true, false}},
      {991, {true, true, false}},
      {992, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels_unlocked);
    Pages pages(c.levels_unlocked);
    const mission_sel_locking& missions = *pages.made.missions;
    EXPECT_EQ(missions.levels_unlocked, c.levels_unlocked);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(missions.mission_unlocked[k]->active_self(), c.open[k]) << "entry " << k;
      // Exactly one of the two looks is shown for an entry, never both and never neither.
      EXPECT_EQ(missions.mission_locked[k]->active_self(), !c.open[k]) << "entry " << k;
    }
    EXPECT_EQ(pages.cues->heard["Click"], 3);  // one per entry
  }
}

/// A long list of level buttons 100 units apart under a moving panel, and the reference point
/// at the origin; either plain objects or UI elements.
struct ScrollList {
  // `ui` chooses between UI elements and plain objects, since the scroll has to move both kinds;
  // `type` chooses the axis the buttons are laid along.
  ScrollList(int levels_unlocked, selectType type, bool ui) : engine(EngineOptions::quiet()) {
    engine.prefs().set_int("levels_unlocked", levels_unlocked);
    // Lasts until the constructor ends, so the list, its buttons and the scroll's fields assigned
    // at the bottom all fall within one batch.
    CreationBatch batch(engine);
    Object& canvas = engine.create_object("Canvas");
    if (ui) {
      canvas.add_component<Canvas>();
      RectTransform::of(canvas).stretch_to_parent();
    }
    root = &engine.create_object("List", &canvas.transform());
    locking = &root->add_component<level_selection_locking>();
    Object& reference = engine.create_object("Com1", &root->transform());
    panel = &engine.create_object("Content", &root->transform());
    if (ui) {
      place(reference, {0, 0});
      place(*panel, {0, 0});
    }
    locking->unlocked_levels.emplace_back();  // entry 0 is never used
    for (int level = 1; level <= 30; ++level) {
      Object& button = engine.create_object("Level" + std::to_string(level), &panel->transform());
      // Level n sits at x = 100 * n in a horizontal list and at y = -100 * n in a vertical one,
      // which reads downwards.
      const Vec2 at = type == selectType::HORIZONTAL ? Vec2(100.0f * level, 0)
                                                     : Vec2(0, -100.0f * level);
      if (ui) place(button, at);
      else button.transform().set_local_position({at.x, at.y, 0});
      locking->unlocked_levels.emplace_back(button);
    }
    scroll = &root->add_component<LevelSelectionScroll>();
    scroll->Scroll_Type = type;
    scroll->Com1 = Ref<Object>(reference);
    scroll->panel = Ref<Object>(*panel);
  }

  // Anchors the element to the middle of its parent, so its position counts from the same origin
  // as that of a plain object and both kinds share one table of destinations.
  static void place(Object& o, Vec2 at) {
    RectTransform& rt = RectTransform::of(o);
    rt.set_anchor_point({0.5f, 0.5f}, {50, 50});
    rt.anchored_position = at;
  }

  // A UI panel is moved through its anchored position and a plain one through its transform. The
  // plain panel's parents stay at the origin, so its world position equals its offset in the list.
  Vec2 panel_at() const {
    if (auto* rt = panel->get_component<RectTransform>()) return rt->anchored_position;
    return {panel->transform().position().x, panel->transform().position().y};
  }

  /// Runs until the scroll has begun (its first frame waits for the layout).
  void begin() {
    // At most five frames are allowed for the wait, so a scroll that never begins fails here
    // instead of looping forever.
    for (int i = 0; i < 5 && !scroll->start; ++i) engine.step_frame();
    ASSERT_TRUE(scroll->start);
  }

  Engine engine;
  Object* root = nullptr;
  Object* panel = nullptr;
  level_selection_locking* locking = nullptr;
  LevelSelectionScroll* scroll = nullptr;
};

// The panel has to move by the opposite of the level's own position: level 5 at x = 500 needs
// -500, and level 3 at y = -300 needs +300. 600 lies beyond the 496 levels of the first mission,
// so level 1 is aimed at and the panel ends at -100.
TEST(LevelSelectionScroll, BringsTheNewestLevelToTheReferenceInItsFrames) {
  struct Case {
    const char* name;
    int levels_unlocked;
    selectType type;
    bool ui;
    Vec2 destination;
  };
  const Case cases[] = {
      {"horizontal", 5, selectType::HORIZONTAL, false, {-500, 0}},
      {"vertical", 5, selectType::VERTICAL, false, {0, 500}},
      {"horizontal UI list", 12, selectType::HORIZONTAL, true, {-1200, 0}},
      {"vertical UI list", 3, selectType::VERTICAL, true, {0, 300}},
      {"beyond the first mission: level 1", 600, selectType::HORIZONTAL, false, {-100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollList list(c.levels_unlocked, c.type, c.ui);
    list.begin();
    // Thirty buttons and the unused entry 0.
    EXPECT_EQ(list.scroll->Levels_Unlocked.size(), 31u);
    list.engine.run_frames(10);  // half of the 20 frames
    EXPECT_NEAR(list.panel_at().x, c.destination.x / 2, 1e-3);
    EXPECT_NEAR(list.panel_at().y, c.destination.y / 2, 1e-3);
    // Makes 25 frames in all, more than the move needs, so a scroll running past its destination
    // would be noticed.
    list.engine.run_frames(15);
    EXPECT_FALSE(list.scroll->start);
    EXPECT_NEAR(list.panel_at().x, c.destination.x, 1e-3);
    EXPECT_NEAR(list.panel_at().y, c.destination.y, 1e-3);

    list.root->set_active(false);  // disabling puts the list back
    EXPECT_NEAR(list.panel_at().x, 0, 1e-3);
    EXPECT_NEAR(list.panel_at().y, 0, 1e-3);
  }
}

TEST(LevelSelectionScroll, ADragStopsTheScroll) {
  ScrollList list(10, selectType::HORIZONTAL, false);
  list.begin();
  list.engine.run_frames(4);
  // Four of the 20 frames have run, so the panel is still on its way to -1000 and there is a move
  // left to stop.
  list.root->send_message("StartDrag");
  const Vec2 stopped = list.panel_at();
  list.engine.run_frames(30);
  // Shows that the list had moved at all; without it, a scroll that never ran would pass the next
  // check.
  EXPECT_LT(stopped.x, 0);
  EXPECT_EQ(list.panel_at().x, stopped.x);
}

// begin() is left out on purpose: the scroll has not started, so it has no starting position to
// put back. The panel is set to 42 because a wrong reset to 0 would then be visible.
TEST(LevelSelectionScroll, ADisableBeforeTheFirstFrameLeavesTheListAlone) {
  ScrollList list(10, selectType::HORIZONTAL, false);
  list.panel->transform().set_position({42, 0, 0});
  list.root->set_active(false);
  EXPECT_EQ(list.panel_at().x, 42);
}

}  // namespace
}  // namespace ih::test
