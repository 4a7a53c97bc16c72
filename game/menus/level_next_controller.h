#pragma once
// level_next_controller: the paged list of level buttons. Each page shows LevelsInPanel
// buttons, unlocked or locked by "levels_unlocked", with the newest level highlighted; pages
// turn by the next and previous buttons, a nearly horizontal swipe of a finger or drag of the
// mouse, or the mouse wheel, and wrap around. A label tells the page shown ("page N / M").
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace ih {

class Text;

class level_next_controller : public Component, public IDragHandler {
  IH_COMPONENT(level_next_controller)

 public:
  /// Levels the pages cover (one mission).
  static constexpr int k_levels_covered = 496;
  /// A swipe turns the page only when its normalised y lies strictly within ±this.
  static constexpr float k_swipe_max_y = 0.5f;
  /// A mouse drag turns the page once it has gone this share of the list's width.
  static constexpr float k_drag_share = 0.12f;

  Ref<Object> PanelToOpen;                ///< the page object; animator triggers "next", "pre"
  std::vector<Ref<Object>> unlocked_levels;  ///< unlocked-look buttons; entry 0 unused
  std::vector<Ref<Object>> locked_levels;    ///< locked-look buttons; entry 0 unused
  int LevelsInPanel = 0;                  ///< buttons per page
  int TotalPanels = 0;                    ///< pages
  int count = 1;                          ///< the page shown, from 1
  int level_no = 0;                       ///< copy of "levels_unlocked"
  float panel_no = 0.0f;                  ///< "levels_unlocked" / LevelsInPanel
  Vec2 firstPressPos{0, 0};
  Vec2 secondPressPos{0, 0};
  Vec2 currentSwipe{0, 0};
  Ref<Text> page_indicator;               ///< "page N / M" (may be empty)

  /// Shows the next page (the first after the last).
  void next_btn_click();
  /// Shows the previous page (the last before the first).
  void pre_btn_click();
  /// Goes back to the page of the newest level.
  void level_reset();
  /// Lays out page `page` from "levels_unlocked" and switches the page object on.
  void fill_page(int page);

  /// A mouse drag over the list: far enough and nearly level, it turns one page per press
  /// (leftwards the next, rightwards the previous). Fingers turn pages by the swipe instead.
  void on_drag(PointerEventData& event) override;

 protected:
  void on_enable() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  /// Sizes the pages and sets `count` to the page of the newest level; false without buttons.
  bool find_newest_page();
  void turn(const char* trigger);
  /// Next for a leftward move, previous for a rightward one, nothing unless nearly level.
  void turn_by_direction(Vec2 moved);

  /// The mouse drag under way already turned its page (one turn per press).
  bool drag_turned_ = false;
};

}  // namespace ih
