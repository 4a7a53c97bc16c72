/*
 * Builds the armory's two panels in code: the browsing panel with one display per weapon, its buy
 * confirmations and an upgrade view, and a separate upgrade panel. Buttons carry no logic of their
 * own; each sends a named message, sometimes with a weapon number, to the object whose components
 * answer it. The builders fill the reference lists of weapon_selection, guns and weapons_upgrade
 * as they go, so the order of creation decides both the list indexes and what is drawn on top. The
 * panels, the weapon displays and the modal layers are left inactive, to be shown by other code.
 */
#include "game/ads/reward_button.h"
#include "game/ads/reward_video_interface.h"
#include "game/armory/armory_panel_builder.h"

#include <string>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/armory/armory_widgets.h"
#include "game/armory/bar_fill.h"
#include "game/armory/check.h"
#include "game/armory/clip_size_manager.h"
#include "game/armory/equip_weapon_buttons.h"
#include "game/armory/guns.h"
#include "game/armory/stat_value_text.h"
#include "game/armory/weapon_selection.h"
#include "game/armory/weapon_showcase.h"
#include "game/armory/weapon_statistics.h"
#include "game/armory/weapons_upgrade.h"
#include "game/effects/RotatingCharacters.h"
#include "game/effects/enable_on_off.h"
#include "game/kit/weapon_catalog.h"
#include "game/store/show_values.h"
#include "game/ui/cursor_release.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

using namespace ui_style;
using armory_ui::label;

// The panel's layout, in canvas units from its top-left (left column) or top-right corner.
constexpr float k_margin = 40;
constexpr Vec2 k_stage_position{k_margin, -150};
constexpr Vec2 k_stage_size{1100, 690};
constexpr float k_arrow_inset = 130;  // the arrows sit in the stage's sides, outside the drag area
// browsing_controls sets each arrow 14 units in from the stage's side, so an arrow ends at 114 and
// leaves 16 units before the drag area begins at 130.
constexpr Vec2 k_arrow_size{100, 110};
constexpr Vec2 k_chip_size{80, 64};
constexpr float k_chip_step = 92;
// The stage ends at -150 - 690 = -840, so the chips start 22 units below it.
constexpr float k_chips_top = -862;
constexpr Vec2 k_card_width_height{700, 430};
constexpr Vec2 k_actions_size{700, 440};
constexpr Vec2 k_wide_button{620, 100};
constexpr Vec2 k_half_button{300, 86};
constexpr Vec2 k_upgrade_card{1280, 780};

/// Top-left corner of the number chip of weapon `k` out of `count`, centred under the stage.
Vec2 chip_position(int k, int count) {
  // The last chip has no gap after it, so one gap of 92 - 80 = 12 is taken off. Seven chips make a
  // row of 632, starting at 590 - 316 = 274 and ending at 906, centred on the stage's middle at
  // 590. Weapon numbers start at 1, hence the k - 1 below.
  const float row = static_cast<float>(count) * k_chip_step - (k_chip_step - k_chip_size.x);
  const float left = k_stage_position.x + k_stage_size.x * 0.5f - row * 0.5f;
  return {left + static_cast<float>(k - 1) * k_chip_step, k_chips_top};
}

/// A button that sends `operation` (with `arg`) to `target` and answers `key`.
Button& action(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
               const std::string& text, Object& target, const char* operation, MessageArg arg = {},
               Color color = k_button, KeyCode key = KeyCode::None) {
  Button& button = ui_button(engine, name, parent, anchor, position, size, text, {}, color);
  // The receiver is found by message name, so the string has to match a message that a component
  // on the target answers. Renaming one means renaming the other.
  button.on_click.add_message_listener(target, operation, std::move(arg));
  if (key != KeyCode::None) KeyShortcut::add(button, key);
  return button;
}

/// A rounded, opaque card at `anchor` of `parent` (nothing under it shows through).
Transform& card(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& rt = ui_element(engine, name, parent, anchor, position, size);
  // Takes the style's card colour but forces its alpha to 1.
  add_backing(rt.game_object(), {k_card.r, k_card.g, k_card.b, 1}, false);
  return rt.transform();
}

/// A full-screen layer over the panel that takes every click and frees the cursor.
Object& modal_layer(Engine& engine, const std::string& name, Transform& parent) {
  Object& layer = engine.create_object(name, &parent);
  RectTransform::of(layer).stretch_to_parent();
  add_backing(layer, k_dim);
  layer.add_component<CursorRelease>();
  // Layers start hidden; weapon_selection is given a reference to each one by the builder that
  // asked for it.
  layer.set_active(false);
  return layer;
}

/// What every builder below needs.
struct Build {
  // The members are references, and the one Build lives on the stack of weapon_panel, so nothing
  // that outlasts that call may keep hold of it.
  Engine& engine;
  const WeaponCatalog& catalog;
  Object& panel;
  weapon_selection& selection;
  Camera& showcase;
  const Ref<Object>& notice;
};

// ---- One weapon's display ---------------------------------------------------------------------

void statistic_row(Build& b, Transform& stats, const WeaponSpec& weapon, Statistic statistic, float top) {
  // The weapon's table supplies the displayed values, the last level and the starting level, so
  // the number and the bar in a row come from the same source.
  const UpgradeBar& table = statistic_bar(weapon, statistic);
  RectTransform& row_rt = ui_element(b.engine, std::string(statistic_key(statistic)) + "Stat", stats, {0, 1},
                                     {30, top}, {640, 100});
  Object& row = row_rt.game_object();
  label(b.engine, "Caption", row.transform(), {0, 1}, {0, 0}, {320, 46}, statistic_caption(statistic), 30, k_text,
        TextAnchor::MiddleLeft)
      .font_style = FontStyle::Bold;
  Text& value = label(b.engine, "Value", row.transform(), {1, 1}, {0, 0}, {320, 46}, "", 30, k_gold,
                      TextAnchor::MiddleRight);
  stat_value_text& shown = row.add_component<stat_value_text>();
  // The key includes the weapon number, which keeps the same statistic of two weapons apart.
  shown.key = statistic_pref_key(weapon.number, statistic);
  shown.values = table.values;
  shown.final_level = table.final_level;
  shown.unit = statistic_unit(weapon, statistic);
  shown.text = Ref<Text>(value);

  // Added for every statistic, but only the rows that get past the clip size branch give it an
  // image to fill.
  bar_fill& level = row.add_component<bar_fill>();
  level.inventory_name = statistic_key(statistic);
  level.weapon_number = weapon.number;
  level.initial_value = table.initial_level;
  const Vec2 bar_size{640, 22};
  if (statistic == Statistic::ClipSize) {
    // The clip size reads as bullets: one per level, behind the bar that leaves its level in
    // game_data for them.
    clip_size_manager& bullets = row.add_component<clip_size_manager>();
    // Index 0 is an empty reference, so that bullet k is found at index k.
    bullets.bullets.assign(1, Ref<Object>());
    const int n = bar_fill::k_full_levels;
    constexpr float gap = 10;
    // The gaps are taken off before dividing, so the slots span the bar exactly. With ten levels,
    // for example, each would be (640 - 90) / 10 = 55 units wide.
    const float width = (bar_size.x - gap * (n - 1)) / n;
    for (int k = 1; k <= n; ++k) {
      const Vec2 at{static_cast<float>(k - 1) * (width + gap), -60};
      add_backing(ui_element(b.engine, "Slot" + std::to_string(k), row.transform(), {0, 1}, at,
                             {width, bar_size.y}).game_object(),
                  {0.2f, 0.22f, 0.26f, 1}, false);
      // Each bullet has the place and size of its slot and is created after it, so it covers the
      // slot while shown and uncovers it when hidden.
      RectTransform& bullet = ui_element(b.engine, "Bullet" + std::to_string(k), row.transform(), {0, 1}, at,
                                         {width, bar_size.y});
      add_backing(bullet.game_object(), k_gold, false);
      bullets.bullets.emplace_back(bullet.game_object());
    }
    // Leaves before the continuous bar is built, so bar_image stays unset for the clip size.
    return;
  }
  RectTransform& track = ui_element(b.engine, "Track", row.transform(), {0, 1}, {0, -60}, bar_size);
  add_backing(track.game_object(), {0.2f, 0.22f, 0.26f, 1}, false);
  // The fill is as large as the track and is cut off from the right by its fill amount, so its
  // size never has to change with the level.
  RectTransform& fill_rt = ui_element(b.engine, "Fill", track.transform(), {0, 0.5f}, {0, 0}, bar_size);
  Image& fill = add_backing(fill_rt.game_object(), k_accent, false);
  fill.type = ImageType::Filled;
  fill.set_fill_method(FillMethod::Horizontal);
  fill.set_fill_origin(static_cast<int>(OriginHorizontal::Left));
  level.bar_image = Ref<Image>(fill);
}

/// The stage: name, facts, the drag area that turns the model.
void stage(Build& b, Object& display, const WeaponSpec& weapon) {
  RectTransform& area = ui_element(b.engine, "Stage", display.transform(), {0, 1}, k_stage_position, k_stage_size);
  Transform& t = area.transform();
  Text& name = label(b.engine, "Name", t, {0, 1}, {30, -16}, {800, 80}, upper_case(weapon.name), 60, k_gold,
                     TextAnchor::MiddleLeft);
  name.font_style = FontStyle::Bold;
  keep_as_written(name);
  show_translated(label(b.engine, "Facts", t, {0, 1}, {32, -92}, {900, 40}, "", 26, k_dim_text, TextAnchor::MiddleLeft),
                  weapon_summary(weapon));
  label(b.engine, "Number", t, {1, 1}, {-30, -26}, {200, 50},
        std::to_string(weapon.number) + " / " + std::to_string(b.catalog.count()), 30, k_dim_text,
        TextAnchor::MiddleRight);
  label(b.engine, "Hint", t, {0.5f, 0}, {0, 14}, {600, 36}, "drag to turn", 22, k_dim_text);

  Object& drag = b.engine.create_object("DragArea", &t);
  RectTransform& drag_rt = RectTransform::of(drag);
  drag_rt.stretch_to_parent();
  // After stretching, size_delta is relative to the parent, so the area is 1100 - 260 = 840 wide
  // and 690 - 140 = 550 high. The shift down by 40 leaves more room for the name at the top than
  // for the hint at the bottom.
  drag_rt.size_delta = {-2 * k_arrow_inset, -140};
  drag_rt.anchored_position = {0, -40};
  Image& catcher = drag.add_component<Image>();
  catcher.color = {0, 0, 0, 0};  // takes the drag, draws nothing over the model
  // The model stands in the free middle of the stage, between the name, the hint and the arrows.
  Object& model = build_showcase_model(b.engine, weapon, b.showcase, drag_rt);
  // The drag area receives the pointer and the model is what it is told to turn, so the two are
  // joined by reference.
  drag.add_component<RotatingCharacters>().Character = Ref<Object>(model);
  // The model is up exactly while its display is.
  display.add_component<enable_on_off>().Object_on_off = Ref<Object>(model);
}

/// The owned face: equipped badge or equip button, continue, upgrade.
void owned_face(Build& b, Transform& actions, const WeaponSpec& weapon, guns& display) {
  Object& owned = b.engine.create_object("Owned", &actions);
  RectTransform::of(owned).stretch_to_parent();
  // The display gets this root, and the locked one in locked_face, so that one reference covers a
  // whole face.
  display.unlocked_obj = Ref<Object>(owned);
  equip_weapon_buttons& buttons = owned.add_component<equip_weapon_buttons>();

  RectTransform& badge = ui_element(b.engine, "EquippedBadge", owned.transform(), {0.5f, 1}, {0, -30},
                                    {k_wide_button.x, 90});
  add_backing(badge.game_object(), k_good, false);
  label(b.engine, "Label", badge.transform(), {0.5f, 0.5f}, {0, 0}, {k_wide_button.x, 90}, "EQUIPPED", 38, k_text)
      .font_style = FontStyle::Bold;
  buttons.equiped_btn_obj = Ref<Object>(badge.game_object());

  // Takes the same place as the badge, since the two stand for opposite states. Its message goes
  // to the owned face itself, where equip_weapon_buttons sits, while Continue and Upgrade report
  // to the panel.
  Button& equip = action(b.engine, "EquipButton", owned.transform(), {0.5f, 1}, {0, -30}, k_wide_button, "EQUIP",
                         owned, "btn_equip", {}, k_accent, KeyCode::Return);
  // A child of the button, so the hint disappears whenever the button is hidden.
  label(b.engine, "Hint", equip.transform(), {0.5f, 0}, {0, -60}, {k_wide_button.x, 40},
        "Equip it to take it into battle", 24, k_dim_text);
  buttons.equip_btn_obj = Ref<Object>(equip.game_object());

  // Shares the Return key with the equip button; equip_weapon_buttons is handed both of them along
  // with the badge.
  Button& play = action(b.engine, "PlayButton", owned.transform(), {0.5f, 1}, {0, -145}, {k_wide_button.x, 110},
                        "CONTINUE", b.panel, "next_pressed", {}, k_accent, KeyCode::Return);
  buttons.play_button = Ref<Object>(play.game_object());

  // Carries the weapon number, because the panel that receives it serves every weapon.
  action(b.engine, "UpgradeButton", owned.transform(), {0, 0}, {k_margin, 30}, k_half_button, "UPGRADE", b.panel,
         "upgrade_weapon", MessageArg(weapon.number), k_button, KeyCode::U);
}

/// The locked face: padlock, price and the buy button.
Object& locked_face(Build& b, Transform& actions, const WeaponSpec& weapon, guns& display) {
  Object& locked = b.engine.create_object("Locked", &actions);
  RectTransform::of(locked).stretch_to_parent();
  // Both faces are stretched over the same actions card, so they overlap completely and are meant
  // to be shown one at a time.
  display.locked_obj = Ref<Object>(locked);
  armory_ui::padlock(b.engine, "Padlock", locked.transform(), {0.5f, 1}, {-150, -30}, 70, k_dim_text);
  label(b.engine, "Title", locked.transform(), {0.5f, 1}, {40, -36}, {300, 60}, "LOCKED", 44, k_dim_text)
      .font_style = FontStyle::Bold;
  armory_ui::coin_icon(b.engine, locked.transform(), {0.5f, 1}, {-90, -125}, 50);
  Text& price = label(b.engine, "Price", locked.transform(), {0.5f, 1}, {100, -115}, {260, 70},
                      std::to_string(weapon.price), 60, k_gold, TextAnchor::MiddleLeft);
  price.font_style = FontStyle::Bold;
  // Carries the weapon number and leads to the confirmation; the confirmation's own button sends
  // buy_weapon instead.
  action(b.engine, "BuyButton", locked.transform(), {0.5f, 1}, {0, -215}, k_wide_button, "BUY", b.panel,
         "BuyButtonClicked_Main", MessageArg(weapon.number), k_accent, KeyCode::Return);
  // Or a video unlocks it; the menu wires where the player goes after the reward.
  reward_video_interface& video = reward_button(b.engine, "VideoUnlockButton", locked.transform(), {0, 0},
                                                {k_margin, 30}, k_half_button, "UNLOCK: VIDEO");
  // These three fields tell the reward component that the prize is a weapon, which one it is, and
  // which panel object it concerns.
  video.IsUnlockCarsOrWeapons = true;
  video.weapon_number = weapon.number;
  video.Weapon_Selection = Ref<Object>(b.panel);
  // The label's object is returned because buy_panel later passes it along with the purchase
  // message.
  return price.game_object();
}

/// One display, hidden; `price_label` is set to its price label (the buy confirmation passes it on).
Object& weapon_display(Build& b, const WeaponSpec& weapon, Object*& price_label) {
  Object& o = b.engine.create_object("Weapon_" + std::to_string(weapon.number), &b.panel.transform());
  RectTransform::of(o).stretch_to_parent();
  guns& display = o.add_component<guns>();
  display.this_weapon_no = weapon.number;
  o.add_component<Animator>().controller = "weapon_display";
  o.add_component<check>();
  stage(b, o, weapon);

  Transform& stats = card(b.engine, "Stats", o.transform(), {1, 1}, {-k_margin, k_stage_position.y}, k_card_width_height);
  label(b.engine, "Title", stats, {0, 1}, {30, -18}, {400, 40}, "STATISTICS", 24, k_dim_text, TextAnchor::MiddleLeft);
  // Rows are 118 apart and 100 high, so the third starts at -306 and ends at -406, inside the
  // 430-high card. A fourth would end at -524, so adding a statistic means resizing the card or
  // the step.
  float top = -70;
  for (Statistic statistic : k_statistics) {
    statistic_row(b, stats, weapon, statistic, top);
    top -= 118;
  }

  Transform& actions = card(b.engine, "Actions", o.transform(), {1, 0}, {-k_margin, k_margin}, k_actions_size);
  owned_face(b, actions, weapon, display);
  // The pointer refers to an object inside the locked face; the display owns nothing through it
  // and the caller only needs it while building.
  price_label = &locked_face(b, actions, weapon, display);
  // Sits on the actions card rather than on a face, so it is there for owned and locked weapons
  // alike. It starts at 700 - 40 - 300 = 360, 20 units right of the half button that either face
  // puts in the left corner.
  action(b.engine, "TestButton", actions, {1, 0}, {-k_margin, 30}, k_half_button, "TEST RANGE", b.panel,
         "Test_Weapon", MessageArg(weapon.number), k_button, KeyCode::T);

  // Over the number chips: the shown weapon's is marked, locked ones carry a padlock.
  const int count = b.catalog.count();
  // The mark is a 6-unit strip that starts 6 units under the weapon's own chip, so its top is at
  // -862 - 64 - 6 = -932.
  const Vec2 mine = chip_position(weapon.number, count);
  add_backing(ui_element(b.engine, "ShownChip", o.transform(), {0, 1}, {mine.x, mine.y - k_chip_size.y - 6},
                         {k_chip_size.x, 6}).game_object(),
              k_accent, false);
  // The empty first entry lets weapon k's padlock be found at index k.
  display.LockObj.assign(1, Ref<Object>());
  // Every display carries a full set of padlocks, one per weapon, so a catalog of seven gives 49
  // in all. They belong to the display and are hidden with it.
  for (int k = 1; k <= count; ++k) {
    const Vec2 chip = chip_position(k, count);
    // Offset from the chip's top-left corner so that the padlock straddles its top-right corner
    // and leaves the number readable.
    display.LockObj.emplace_back(armory_ui::padlock(b.engine, "Lock" + std::to_string(k), o.transform(), {0, 1},
                                                    {chip.x + k_chip_size.x - 16, chip.y + 10}, 28, k_gold));
  }
  o.set_active(false);
  return o;
}

// ---- The panel around the displays -------------------------------------------------------------

void browsing_controls(Build& b) {
  Object& controls = b.engine.create_object("WeaponButton", &b.panel.transform());
  RectTransform::of(controls).stretch_to_parent();
  // The arrows and chips share one parent, so weapon_selection can deal with all of them through
  // this reference.
  b.selection.weapon_button = Ref<Object>(controls);
  // Centres the arrows on the stage's height: -150 - (690 - 110) / 2 = -440 for the top, which
  // puts the middle at -495, the same as the stage's.
  const float arrow_top = k_stage_position.y - (k_stage_size.y - k_arrow_size.y) * 0.5f;
  action(b.engine, "Previous", controls.transform(), {0, 1}, {k_stage_position.x + 14, arrow_top}, k_arrow_size, "<",
         b.panel, "prev_weapon_btn_click", {}, k_button, KeyCode::Left);
  action(b.engine, "Next", controls.transform(), {0, 1},
         {k_stage_position.x + k_stage_size.x - k_arrow_size.x - 14, arrow_top}, k_arrow_size, ">", b.panel,
         "next_weapon_btn_click", {}, k_button, KeyCode::Right);
  const int count = b.catalog.count();
  for (int k = 1; k <= count; ++k) {
    // Relies on the digit key codes following one another from Alpha0, so 3 maps to Alpha0 + 3.
    // From the tenth weapon on there is no single digit, and the chip works by click alone.
    const KeyCode digit = k <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + k) : KeyCode::None;
    // Sends the same message as the right arrow but with a weapon number, which is how the
    // receiver can tell a direct pick from a step.
    action(b.engine, "Pick" + std::to_string(k), controls.transform(), {0, 1}, chip_position(k, count), k_chip_size,
           std::to_string(k), b.panel, "next_weapon_btn_click", MessageArg(k), k_quiet_button, digit);
  }
}

void header_and_footer(Build& b) {
  Transform& t = b.panel.transform();
  label(b.engine, "Title", t, {0, 1}, {k_margin, -40}, {700, 90}, "ARMORY", 66, k_gold, TextAnchor::MiddleLeft)
      .font_style = FontStyle::Bold;
  action(b.engine, "StoreButton", t, {1, 1}, {-k_margin, -45}, {260, 76}, "ITEM STORE", b.panel, "open_store", {},
         k_button, KeyCode::S);
  // Placed left of the store button: its 260 units plus a gap of 20 make up the 280.
  armory_ui::coin_chip(b.engine, t, {1, 1}, {-k_margin - 280, -45});
  action(b.engine, "BackButton", t, {0, 0}, {k_margin, 30}, {260, 86}, "BACK", b.panel, "back_pressed", {}, k_button,
         KeyCode::Escape);
  // The range of digits in this hint is fixed text, while the chips follow the catalog's count, so
  // the two have to be kept in step by hand.
  label(b.engine, "Keys", t, {0, 0}, {330, 30}, {820, 86},
        "\xE2\x86\x90 \xE2\x86\x92 or 1-7 browse     drag the weapon to turn it\n"
        "Enter buy / equip / continue     U upgrade     T test range     S store     Esc back",
        21, k_dim_text, TextAnchor::MiddleLeft);
}

void buy_panel(Build& b, const WeaponSpec& weapon, Object& price_label) {
  // Each weapon gets its own confirmation, with its name and price written in at build time.
  Object& layer = modal_layer(b.engine, "BuyPanel_" + std::to_string(weapon.number), b.panel.transform());
  Transform& c = card(b.engine, "Card", layer.transform(), {0.5f, 0.5f}, {0, 0}, {920, 480});
  Text& title = label(b.engine, "Title", c, {0.5f, 1}, {0, -34}, {860, 70}, "", 48, k_gold);
  title.font_style = FontStyle::Bold;
  // The name is passed as an argument for {0} instead of being joined to the text, so one
  // translated phrase serves every weapon.
  show_translated(title, "BUY {0}?", {upper_case(weapon.name)});
  armory_ui::coin_icon(b.engine, c, {0.5f, 1}, {-120, -140}, 56);
  label(b.engine, "Price", c, {0.5f, 1}, {90, -130}, {300, 76}, std::to_string(weapon.price), 64, k_gold,
        TextAnchor::MiddleLeft)
      .font_style = FontStyle::Bold;
  label(b.engine, "Caption", c, {0.5f, 1}, {-160, -230}, {300, 50}, "YOU HAVE", 28, k_dim_text,
        TextAnchor::MiddleRight);
  Text& owned = label(b.engine, "Coins", c, {0.5f, 1}, {160, -230}, {300, 50}, "0", 32, k_text,
                      TextAnchor::MiddleLeft);
  // The "0" above is only a starting text; show_values is given the label to write to.
  owned.game_object().add_component<show_values>().text = Ref<Text>(owned);
  // The message carries the price label from the weapon's locked face, not the weapon number.
  action(b.engine, "Yes", c, {0.5f, 0}, {-160, 34}, {280, 96}, "BUY", b.panel, "buy_weapon",
         MessageArg(Ref<Object>(price_label)), k_accent, KeyCode::Return);
  action(b.engine, "No", c, {0.5f, 0}, {160, 34}, {280, 96}, "CANCEL", b.panel, "CrossClicked_BuyPanels", {},
         k_button, KeyCode::Escape);
  // weapon_panel puts an empty entry in this list first, so this append lands at the weapon's
  // number.
  b.selection.BuyPanels.emplace_back(layer);
}

/// The test range button of an upgrade display: try the levels before buying more.
void test_range_button(Build& b, Object& display, int weapon) {
  // Kept apart from upgrade_display because menu_upgrade_panel uses the same displays without this
  // button.
  action(b.engine, "TestButton", display.transform(), {1, 0}, {-50, 30}, k_half_button, "TEST RANGE", b.panel,
         "Test_Weapon", MessageArg(weapon), k_button, KeyCode::T);
}

void upgrade_view(Build& b) {
  Object& layer = modal_layer(b.engine, "UpgradePanel", b.panel.transform());
  b.selection.upgrade_panel = Ref<Object>(layer);
  Transform& c = card(b.engine, "Card", layer.transform(), {0.5f, 0.5f}, {0, 0}, k_upgrade_card);
  // The empty first entry again makes the index equal to the weapon number.
  b.selection.upgrade_guns.assign(1, Ref<Object>());
  for (const WeaponSpec& weapon : b.catalog.weapons()) {
    // All the upgrade displays are built into the same card, one over another.
    Object& display = armory_ui::upgrade_display(b.engine, c, weapon, b.notice);
    test_range_button(b, display, weapon.number);
    b.selection.upgrade_guns.emplace_back(display);
  }
  armory_ui::coin_chip(b.engine, c, {1, 1}, {-50, -30});
  action(b.engine, "BackButton", c, {0, 0}, {50, 30}, k_half_button, "BACK", b.panel, "back_of_upgrade", {}, k_button,
         KeyCode::Escape);
  // Between the two corner buttons, which end at 350 and start at 930, a centred text of 560 runs
  // from 360 to 920 and just fits.
  label(b.engine, "Keys", c, {0.5f, 0}, {0, 46}, {560, 50}, "\xE2\x86\x91 \xE2\x86\x93 choose     Enter upgrade", 22,
        k_dim_text);
}

Object& weapon_panel(Engine& engine, Transform& panels, const WeaponCatalog& catalog, const Ref<Object>& notice,
                     weapon_selection*& selection_out) {
  Object& panel = engine.create_object("WeaponSelectionPanel", &panels);
  RectTransform::of(panel).stretch_to_parent();
  weapon_selection& selection = panel.add_component<weapon_selection>();
  selection.not_enough_coinobj = notice;
  selection_out = &selection;
  Camera& showcase = build_showcase_camera(engine);
  // Ties the showcase camera to the panel, as stage ties each model to its display, so the camera
  // is not left on when the panel closes.
  panel.add_component<enable_on_off>().Object_on_off = Ref<Object>(showcase.game_object());

  Build b{engine, catalog, panel, selection, showcase, notice};
  header_and_footer(b);
  browsing_controls(b);
  // Displays after the chips, so their chip marks draw over them.
  selection.guns.assign(1, Ref<Object>());
  // Has to run before the buy_panel calls below, which append to this list.
  selection.BuyPanels.assign(1, Ref<Object>());
  // This list has no empty first entry, so weapon 3's price is at index 2 while its display is at
  // guns[3]. Both lookups need the catalog to list its weapons by number, from 1 without gaps.
  std::vector<Object*> prices;
  for (const WeaponSpec& weapon : catalog.weapons()) {
    Object* price = nullptr;
    selection.guns.emplace_back(weapon_display(b, weapon, price));
    prices.push_back(price);
  }
  // The confirmations over every display.
  for (const WeaponSpec& weapon : catalog.weapons()) buy_panel(b, weapon, *prices[static_cast<size_t>(weapon.number - 1)]);
  // Comes last so that the upgrade layer is drawn over the displays and the confirmations.
  upgrade_view(b);
  panel.set_active(false);
  return panel;
}

Object& menu_upgrade_panel(Engine& engine, Transform& panels, const WeaponCatalog& catalog, const Ref<Object>& notice,
                           Object& weapon_panel_object, Object& menu, weapons_upgrade*& upgrade_out) {
  Object& panel = engine.create_object("WeaponUpgradePanel", &panels);
  RectTransform::of(panel).stretch_to_parent();
  add_backing(panel, k_dim);
  weapons_upgrade& upgrade = panel.add_component<weapons_upgrade>();
  // Gives the upgrade panel its way back to the armory, which is why the weapon panel has to be
  // built first.
  upgrade.weapons_selection_panel = Ref<Object>(weapon_panel_object);
  upgrade_out = &upgrade;
  Transform& c = card(engine, "Card", panel.transform(), {0.5f, 0.5f}, {0, 0}, k_upgrade_card);
  // Unlike the lists in weapon_selection, this one gets no empty entry here, so weapon 3's display
  // is the third one appended.
  for (const WeaponSpec& weapon : catalog.weapons()) {
    upgrade.guns.emplace_back(armory_ui::upgrade_display(engine, c, weapon, notice));
  }
  armory_ui::coin_chip(engine, c, {1, 1}, {-50, -30});
  // Sent to this panel itself, where weapons_upgrade sits, while the store button reports to the
  // menu object.
  action(engine, "BackButton", c, {0, 0}, {50, 30}, {360, 86}, "TO THE ARMORY", panel, "back_pressed", {}, k_button,
         KeyCode::Escape);
  action(engine, "StoreButton", c, {1, 0}, {-50, 30}, k_half_button, "ITEM STORE", menu, "store_open", MessageArg(0),
         k_button, KeyCode::S);
  // Shifted 40 to the right because the left button is wider here: the text runs from 470 to 890,
  // between buttons that end at 410 and start at 930.
  label(engine, "Keys", c, {0.5f, 0}, {40, 46}, {420, 50}, "\xE2\x86\x91 \xE2\x86\x93 choose     Enter upgrade", 22,
        k_dim_text);
  panel.set_active(false);
  return panel;
}

}  // namespace

ArmoryPanels build_armory_panels(Engine& engine, Transform& panels, const WeaponCatalog& catalog,
                                 const Ref<Object>& notice, Object& menu) {
  ArmoryPanels built;
  built.weapon_panel = &weapon_panel(engine, panels, catalog, notice, built.selection);
  // Must follow the line above, since it dereferences the weapon panel. Each call also fills in
  // its component pointer, so all four members are set by the time the struct is returned.
  built.upgrade_panel = &menu_upgrade_panel(engine, panels, catalog, notice, *built.weapon_panel, menu, built.upgrade);
  return built;
}

}  // namespace ih
