/*
 * Builds the level choice widget in one pass: the mission strip, a page with an unlocked-look and
 * a locked-look button at each slot, then the buttons that turn or reset the page. Clicks take two
 * routes: level buttons message the menu object passed in, while the paging buttons message the
 * widget's root, where level_next_controller sits. The controller's two lists are filled in slot
 * order, so entry n of both belongs to slot n. Side buttons, reset button and page label are
 * placed from the page's computed size, so they move with the number of buttons per page.
 */
#include "game/menus/level_pages_builder.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/level_next_controller.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/mission_sel_locking.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

using namespace ui_style;

constexpr Color k_open{0.16f, 0.22f, 0.30f, 0.95f};
constexpr Color k_closed{0.10f, 0.11f, 0.13f, 0.90f};
constexpr Color k_locked_text{0.55f, 0.58f, 0.64f, 1.0f};
constexpr Color k_strip{0.05f, 0.06f, 0.08f, 0.6f};

constexpr int k_columns = 4;
constexpr Vec2 k_button_size{190, 150};
constexpr Vec2 k_gap{40, 40};
constexpr Vec2 k_mission_size{300, 70};

// Sits at the parent's middle, with `position` as the offset from there. Callers that want bold or
// translated text change the returned label.
Text& centred_label(Engine& engine, Transform& parent, const std::string& name,
                    const std::string& text, Vec2 position, Vec2 size, int font, Color color) {
  RectTransform& rt = ui_element(engine, name, parent, {0.5f, 0.5f}, position, size);
  return add_text(rt.game_object(), text, font, TextAnchor::MiddleCenter, color);
}

// An unlocked-look button: the highlight of the newest level must be its first child.
Object& unlocked_button(Engine& engine, Transform& page, int slot, Vec2 position,
                        const Ref<Object>& menu) {
  Button& button = ui_button(engine, "Level" + std::to_string(slot), page, {0.5f, 0.5f}, position,
                             k_button_size, "", nullptr, k_open);
  Object& o = button.game_object();
  // Made before the number so that it comes ahead of it among the children. It hangs on the top
  // right corner, pulled 8 units inwards both ways.
  RectTransform& badge = ui_element(engine, "Highlight", o.transform(), {1, 1}, {-8, -8}, {70, 32});
  add_backing(badge.game_object(), k_accent, false);
  centred_label(engine, badge.transform(), "Label", "NEW", {0, 0}, {70, 32}, 20, k_text)
      .font_style = FontStyle::Bold;
  Text& number = centred_label(engine, o.transform(), "Number", "", {0, 0}, k_button_size, 56,
                               k_text);
  number.font_style = FontStyle::Bold;
  LevelUnlockedHandler& handler = o.add_component<LevelUnlockedHandler>();
  handler.MyText = Ref<Text>(number);
  Animator& animator = o.add_component<Animator>();
  animator.controller = "newest_level_pulse";
  // Starts off, so a fresh button does not pulse before the newest level is known.
  animator.set_enabled(false);
  // A chosen level goes through the armory, whose continue starts it.
  const Ref<LevelUnlockedHandler> level(handler);
  // MyLevel is read at the press, not captured here, because a slot's button stands for another
  // level when the page changes. Both captures are Refs tested before use, so a press after the
  // menu object is gone sends nothing.
  button.on_click.add_listener([menu, level] {
    if (Object* m = menu.get(); m && level) m->send_message(main_menu_1::k_level_btn_pressed, level->MyLevel);
  });
  return o;
}

// The message carries no level, since the menu answers a locked press with a sound alone. Measured
// from their centres, the number spans 49 down to -21 and LOCKED -23 down to -53, so the two do
// not overlap.
Object& locked_button(Engine& engine, Transform& page, int slot, Vec2 position,
                      const Ref<Object>& menu) {
  Button& button = ui_button(engine, "Locked" + std::to_string(slot), page, {0.5f, 0.5f},
                             position, k_button_size, "", nullptr, k_closed);
  Object& o = button.game_object();
  Text& number = centred_label(engine, o.transform(), "Number", "", {0, 14}, {k_button_size.x, 70},
                               44, k_locked_text);
  centred_label(engine, o.transform(), "Lock", "LOCKED", {0, -38}, {k_button_size.x, 30}, 20,
                k_locked_text);
  o.add_component<LevelUnlockedHandler>().MyText = Ref<Text>(number);
  button.on_click.add_listener([menu] {
    if (Object* m = menu.get()) m->send_message(main_menu_1::k_lock_button_pressed);
  });
  return o;
}

}  // namespace

LevelPages build_level_pages(Engine& engine, Transform& parent, Ref<Object> menu,
                             int buttons_per_page) {
  // The controllers wake once their buttons are wired, also outside a scene build.
  CreationBatch batch(engine);
  // At least one button: zero would make `columns` zero, and `columns` is a divisor further down.
  const int buttons = std::max(1, buttons_per_page);
  LevelPages made;
  Object& root = engine.create_object("LevelPages", &parent);
  RectTransform::of(root).stretch_to_parent();
  // Invisible, but it takes the presses between the buttons, so a mouse drag anywhere on
  // the list reaches the page turner.
  Image& catcher = root.add_component<Image>();
  catcher.color = Color::clear();
  made.root = &root;

  // Mission overview strip along the top.
  RectTransform& strip = ui_element(engine, "Missions", root.transform(), {0.5f, 1}, {0, -150},
                                    {3 * k_mission_size.x + 2 * k_gap.x + 40, k_mission_size.y + 30});
  add_backing(strip.game_object(), k_strip, false);
  mission_sel_locking& missions = strip.game_object().add_component<mission_sel_locking>();
  // Both looks of a mission share one place and are pushed in the same pass, so entry k of either
  // list is mission k + 1.
  for (int k = 0; k < mission_sel_locking::k_entries; ++k) {
    // For k = 0, 1, 2 this gives x = -340, 0 and 340 (300 wide plus a gap of 40). The 1 taken off
    // is the middle index of three entries, so it has to change if k_entries does.
    const Vec2 at{(static_cast<float>(k) - 1) * (k_mission_size.x + k_gap.x), 0};
    const std::string number = std::to_string(k + 1);
    RectTransform& open = ui_element(engine, "Mission" + number, strip.transform(), {0.5f, 0.5f},
                                     at, k_mission_size);
    add_backing(open.game_object(), k_open, false);
    Text& open_label = centred_label(engine, open.transform(), "Label", "", {0, 0}, k_mission_size, 28, k_text);
    open_label.font_style = FontStyle::Bold;
    show_translated(open_label, "MISSION {0}", {number});
    RectTransform& shut = ui_element(engine, "Mission" + number + "Locked", strip.transform(),
                                     {0.5f, 0.5f}, at, k_mission_size);
    add_backing(shut.game_object(), k_closed, false);
    show_translated(centred_label(engine, shut.transform(), "Label", "", {0, 0}, k_mission_size, 24, k_locked_text),
                    "MISSION {0}  LOCKED", {number});
    missions.mission_unlocked.emplace_back(open.game_object());
    missions.mission_locked.emplace_back(shut.game_object());
  }
  made.missions = &missions;

  // The page of buttons, centred, in rows of four.
  const int columns = std::min(k_columns, buttons);
  // Rounds up, so a part-filled last row still gets its height: 8 buttons in 4 columns give 11 / 4
  // = 2 rows, 9 give 12 / 4 = 3.
  const int rows = (buttons + columns - 1) / columns;
  const Vec2 cell = k_button_size + k_gap;
  // Eight buttons give 4 * 230 = 920 by 2 * 190 = 380. With fewer than four, `columns` shrinks to
  // their number, which keeps the single row centred.
  const Vec2 page_size{columns * cell.x, rows * cell.y};
  RectTransform& page_rt = ui_element(engine, "Page", root.transform(), {0.5f, 0.5f}, {0, -20},
                                      page_size);
  Object& page = page_rt.game_object();
  page.add_component<Animator>().controller = "level_page";
  made.page = &page;

  // Goes on the root, beside the image that catches the presses and where the paging buttons send
  // their messages.
  level_next_controller& pages = root.add_component<level_next_controller>();
  pages.PanelToOpen = Ref<Object>(page);
  pages.unlocked_levels.assign(1, Ref<Object>());  // entry 0 is never used
  pages.locked_levels.assign(1, Ref<Object>());
  for (int slot = 1; slot <= buttons; ++slot) {
    const int column = (slot - 1) % columns;
    const int row = (slot - 1) / columns;
    // Centres the grid on the page. With 8 buttons, slot 1 lands at (-1.5 * 230, 0.5 * 190) =
    // (-345, 95) and slot 8 at (345, -95). The row is subtracted because y grows upwards, so
    // counting starts at the top left.
    const Vec2 at{(static_cast<float>(column) - (columns - 1) * 0.5f) * cell.x,
                  ((rows - 1) * 0.5f - static_cast<float>(row)) * cell.y};
    pages.unlocked_levels.emplace_back(unlocked_button(engine, page.transform(), slot, at, menu));
    pages.locked_levels.emplace_back(locked_button(engine, page.transform(), slot, at, menu));
  }
  made.pages = &pages;

  // A page 920 wide gives 460 + 110 = 570. The side buttons are 110 wide, so their inner edge is
  // at 515, 55 clear of the page.
  const float side = page_size.x * 0.5f + 110;
  Button& previous = ui_button(engine, "Previous", root.transform(), {0.5f, 0.5f}, {-side, -20},
                               {110, 150}, "<", nullptr);
  previous.on_click.add_message_listener(root, "pre_btn_click");
  KeyShortcut::add(previous, KeyCode::Left);
  Button& next = ui_button(engine, "Next", root.transform(), {0.5f, 0.5f}, {side, -20},
                           {110, 150}, ">", nullptr);
  next.on_click.add_message_listener(root, "next_btn_click");
  KeyShortcut::add(next, KeyCode::Right);
  // Starts from the page's own offset of -20, so moving the page means changing it here too. A
  // page 380 high gives -20 - 190 - 70 = -280, and the page label follows 75 lower at -355.
  const float reset_y = -20 - page_size.y * 0.5f - 70;
  Button& reset = ui_button(engine, "Newest", root.transform(), {0.5f, 0.5f}, {0, reset_y}, {320, 70},
                            "NEWEST LEVEL", nullptr, k_accent);
  reset.on_click.add_message_listener(root, "level_reset");
  pages.page_indicator = Ref<Text>(centred_label(engine, root.transform(), "PageIndicator", "",
                                                 {0, reset_y - 75}, {400, 50}, 28, k_dim_text));
  made.previous_button = &previous.game_object();
  made.next_button = &next.game_object();
  made.reset_button = &reset.game_object();
  return made;
}

}  // namespace ih
