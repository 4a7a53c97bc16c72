/*
 * Builds the armory's labels, coin marks, padlock and per-weapon upgrade display out of engine
 * objects; nothing here runs per frame. upgrade_display stacks one row per statistic and collects
 * the rows' buttons for keyboard focus. Each row is wired at build time: its components get the
 * weapon's number, levels and prices, and its button sends messages back to the row object, so the
 * purchase and the redraw happen in those components. The order in which listeners are added
 * matters, because the displays must read the level after it has been bought.
 */
#include "game/armory/armory_widgets.h"

#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/armory/clip_size_controller.h"
#include "game/armory/inventory.h"
#include "game/armory/stat_value_text.h"
#include "game/armory/weapon_statistics.h"
#include "game/kit/weapon_catalog.h"
#include "game/store/show_values.h"
#include "game/ui/key_focus_list.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih::armory_ui {

using namespace ui_style;

namespace {

// Reference-canvas units. The x constants below count from the row's left edge.
constexpr Vec2 k_row_size{1180, 150};
// Measured from the top of one row to the top of the next, so rows 150 high leave a gap of 20.
constexpr float k_row_step = 170;
constexpr float k_first_row = -120;
constexpr float k_bar_x = 400;
constexpr Vec2 k_bar_size{290, 28};
constexpr float k_price_x = 842;
constexpr Vec2 k_upgrade_button{210, 86};
constexpr Color k_track{0.20f, 0.22f, 0.26f, 1};

// Raycasts are off so that a decoration laid over a control does not take its clicks.
Image& shape(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
             SpriteShape kind, Color color) {
  Image& image = ui_element(engine, name, parent, anchor, position, size).game_object().add_component<Image>();
  image.sprite = Sprite::make_shape(kind, size, name);
  image.color = color;
  image.raycast_target = false;
  return image;
}

/// The level as a horizontal bar; returns the fill.
Image& level_bar(Engine& engine, Transform& row) {
  RectTransform& track = ui_element(engine, "Track", row, {0, 0.5f}, {k_bar_x, 0}, k_bar_size);
  add_backing(track.game_object(), k_track, false);
  // The fill is a child of the track with the same size and left anchor, so it covers the track
  // exactly. The level changes the share of the image that is drawn, not the rectangle.
  RectTransform& fill_rt = ui_element(engine, "Fill", track.transform(), {0, 0.5f}, {0, 0}, k_bar_size);
  Image& fill = add_backing(fill_rt.game_object(), k_accent, false);
  fill.type = ImageType::Filled;
  fill.set_fill_method(FillMethod::Horizontal);
  fill.set_fill_origin(static_cast<int>(OriginHorizontal::Left));
  return fill;
}

/// The clip-size level as one blip per level over the bar's length.
clip_size_controller& level_blips(Engine& engine, Object& row, const WeaponSpec& weapon) {
  const UpgradeBar& bar = weapon.clip_size;
  // The controller gets neither price text nor button here: in this row both belong to the
  // inventory component, so only one of the two drives them.
  clip_size_controller& blips = row.add_component<clip_size_controller>();
  blips.weapon_number = weapon.number;
  blips.initial_value = bar.initial_level;
  blips.final_value = bar.final_level;
  blips.upgrade_prices = bar.prices;
  // Entry 0 is an empty reference, so that blips[k] is the blip of level k.
  blips.blips.assign(1, Ref<Object>());
  // At least one slot, since a final level of 0 would divide by zero in the width below.
  const int n = std::max(bar.final_level, 1);
  constexpr float gap = 8;
  // The slots and their gaps together fill the bar's length. For three levels: (290 - 2 * 8) / 3 =
  // 91.3, at x 400, 499.3 and 598.7, ending at 690 like the plain bar.
  const float width = (k_bar_size.x - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
  for (int k = 1; k <= n; ++k) {
    const float x = k_bar_x + static_cast<float>(k - 1) * (width + gap);
    add_backing(ui_element(engine, "Slot" + std::to_string(k), row.transform(), {0, 0.5f}, {x, 0},
                           {width, k_bar_size.y}).game_object(),
                k_track, false);
    // Each blip lies exactly over its own slot, so hiding it uncovers the dark track colour.
    RectTransform& lit = ui_element(engine, "Blip" + std::to_string(k), row.transform(), {0, 0.5f}, {x, 0},
                                    {width, k_bar_size.y});
    add_backing(lit.game_object(), k_accent, false);
    blips.blips.emplace_back(lit.game_object());
  }
  return blips;
}

/// A thin frame over whatever it is stretched on: the keyboard's focus.
Object& focus_frame(Engine& engine, Transform& parent) {
  Object& frame = engine.create_object("Focus", &parent);
  // The strips are anchored to the edges of this stretched object, so the frame fits a parent of
  // any size.
  RectTransform::of(frame).stretch_to_parent();
  constexpr float t = 5;
  const struct {
    const char* name;
    Vec2 min, max, size, offset;
  } edges[] = {
      {"Top", {0, 1}, {1, 1}, {2 * t + 8, t}, {0, t + 4}},
      {"Bottom", {0, 0}, {1, 0}, {2 * t + 8, t}, {0, -t - 4}},
      {"Left", {0, 0}, {0, 1}, {t, 8}, {-t - 4, 0}},
      {"Right", {1, 0}, {1, 1}, {t, 8}, {t + 4, 0}},
  };
  for (const auto& e : edges) {
    Object& edge = engine.create_object(e.name, &frame.transform());
    RectTransform& rt = RectTransform::of(edge);
    rt.anchor_min = e.min;
    rt.anchor_max = e.max;
    rt.pivot = {0.5f, 0.5f};
    rt.size_delta = e.size;
    // Half the offset places the strip's centre: the top one sits 4.5 above the edge and, being 5
    // thick, covers 2 to 7, which leaves a gap of 2 around the target.
    rt.anchored_position = e.offset * 0.5f;
    add_backing(edge, k_text, false);
  }
  frame.set_active(false);
  return frame;
}

/// One statistic's row: caption, value, level, percentage, next price and the button.
Button& upgrade_row(Engine& engine, Transform& display, const WeaponSpec& weapon, Statistic statistic, float top,
                    const Ref<Object>& notice) {
  const UpgradeBar& bar = statistic_bar(weapon, statistic);
  RectTransform& row_rt = ui_element(engine, std::string(statistic_key(statistic)) + "Row", display, {0.5f, 1},
                                     {0, top}, k_row_size);
  Object& row = row_rt.game_object();
  add_backing(row, k_chip, false);
  Transform& t = row.transform();
  label(engine, "Caption", t, {0, 1}, {30, -22}, {360, 50}, statistic_caption(statistic), 32, k_text,
        TextAnchor::MiddleLeft)
      .font_style = FontStyle::Bold;
  // Starts empty; stat_value_text on the row is given this label to write to.
  Text& value = label(engine, "Value", t, {0, 0}, {30, 22}, {360, 44}, "", 26, k_dim_text, TextAnchor::MiddleLeft);
  stat_value_text& shown = row.add_component<stat_value_text>();
  shown.key = statistic_pref_key(weapon.number, statistic);
  shown.values = bar.values;
  shown.final_level = bar.final_level;
  shown.unit = statistic_unit(weapon, statistic);
  shown.show_next = true;
  shown.text = Ref<Text>(value);

  // This component shares the row object with stat_value_text, and with the clip controller in the
  // clip-size row, so one message sent to the row can reach them all.
  inventory& level = row.add_component<inventory>();
  level.inventory_name = statistic_key(statistic);
  level.weapon_number = weapon.number;
  level.initial_value = bar.initial_level;
  level.final_value = bar.final_level;
  level.full_bar_levels = bar.final_level;
  level.upgrade_prices = bar.prices;
  level.not_enough_coinobj = notice;
  // For the clip size bar_image stays unset, because the blips show the level instead of a bar.
  if (statistic == Statistic::ClipSize) {
    level_blips(engine, row, weapon);
  } else {
    level.bar_image = Ref<Image>(level_bar(engine, t));
  }
  // Starts 14 past the bar's right end, at x 704, and its box ends at 804, where the coin begins.
  level.perccentage = Ref<Text>(label(engine, "Percentage", t, {0, 0.5f}, {k_bar_x + k_bar_size.x + 14, 0},
                                      {100, 50}, "0%", 30, k_text, TextAnchor::MiddleLeft));
  level.perccentage->font_style = FontStyle::Bold;
  Text& price = label(engine, "Price", t, {0, 0.5f}, {k_price_x, 0}, {300, 56}, "", 32, k_gold, TextAnchor::MiddleLeft);
  price.font_style = FontStyle::Bold;
  level.upgrade_price_text = Ref<Text>(price);

  // The button spans x 950 to 1160 of the row. The coin is placed from the button's left edge, so
  // its row position has 950 taken off: 842 - 38 - 950 = -146. That puts it at 804 to 834 in the
  // row, 8 before the price.
  Button& upgrade = ui_button(engine, "UpgradeButton", t, {1, 0.5f}, {-20, 0}, k_upgrade_button, "UPGRADE", {},
                              k_accent);
  // The coin sits before the price but belongs to the button: at the top level both go.
  coin_icon(engine, upgrade.transform(), {0, 0.5f}, {k_price_x - 38 - (k_row_size.x - 20 - k_upgrade_button.x), 0}, 30);
  level.upgrade_btn = Ref<Object>(upgrade.game_object());
  // Buy first, then the row's other displays show the new level.
  upgrade.on_click.add_message_listener(row, "upgrade_pressed");
  upgrade.on_click.add_message_listener(row, "show_value");
  // Only the clip-size row has a component that answers show_level; without this message its blips
  // would keep the old level until the row is next enabled.
  if (statistic == Statistic::ClipSize) upgrade.on_click.add_message_listener(row, "show_level");
  return upgrade;
}

}  // namespace

Text& label(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, int font_size, Color color, TextAnchor alignment) {
  RectTransform& rt = ui_element(engine, name, parent, anchor, position, size);
  Text& t = add_text(rt.game_object(), text, font_size, alignment, color);
  // Without wrapping, a long text stays on its one line instead of breaking inside the fixed box.
  t.wrap = false;
  return t;
}

void coin_icon(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position, float diameter) {
  shape(engine, "CoinIcon", parent, anchor, position, {diameter, diameter}, SpriteShape::Circle, k_gold);
}

void coin_chip(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position) {
  RectTransform& chip = ui_element(engine, "Coins", parent, anchor, position, {300, 76});
  add_backing(chip.game_object(), k_chip, false);
  coin_icon(engine, chip.transform(), {0, 0.5f}, {18, 0}, 40);
  label(engine, "Caption", chip.transform(), {0, 0.5f}, {70, 0}, {130, 60}, "COINS", 24, k_dim_text,
        TextAnchor::MiddleLeft);
  Text& value = label(engine, "Value", chip.transform(), {1, 0.5f}, {-18, 0}, {150, 60}, "0", 38, k_text,
                      TextAnchor::MiddleRight);
  value.font_style = FontStyle::Bold;
  // The component sits on the value label itself, so it is enabled and disabled together with the
  // text it writes.
  show_values& shown = value.game_object().add_component<show_values>();
  shown.type = value_type::coins;
  shown.text = Ref<Text>(value);
}

Object& padlock(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position,
                float height, Color color) {
  RectTransform& root = ui_element(engine, name, parent, anchor, position, {height * 0.8f, height});
  // The sprite is built by hand because the ring needs its own arc and thickness, which the shape
  // helper does not take.
  auto ring = std::make_shared<Sprite>();
  ring->name = "PadlockShackle";
  ring->shape = SpriteShape::Arc;
  ring->native_size = {64, 64};
  ring->arc_degrees = 360.0f;
  ring->thickness = 0.3f;
  Image& shackle = ui_element(engine, "Shackle", root.transform(), {0.5f, 1}, {0, 0}, {height * 0.56f, height * 0.56f})
                       .game_object()
                       .add_component<Image>();
  shackle.sprite = ring;
  shackle.color = color;
  shackle.raycast_target = false;
  // Shackle and body overlap so that they read as one piece: at height 100 the ring reaches down
  // to 44 above the bottom, while the body rises to 60.
  RectTransform& body = ui_element(engine, "Body", root.transform(), {0.5f, 0}, {0, 0}, {height * 0.8f, height * 0.6f});
  add_backing(body.game_object(), color, false);
  return root.game_object();
}

Object& upgrade_display(Engine& engine, Transform& parent, const WeaponSpec& weapon, const Ref<Object>& notice) {
  Object& display = engine.create_object("Upgrade_" + std::to_string(weapon.number), &parent);
  RectTransform::of(display).stretch_to_parent();
  Text& title = label(engine, "Title", display.transform(), {0, 1}, {50, -30}, {900, 70}, "", 46, k_gold,
                      TextAnchor::MiddleLeft);
  title.font_style = FontStyle::Bold;
  // The weapon's name goes in as an argument, so the translated phrase can put it wherever the
  // language needs it.
  show_translated(title, "UPGRADE {0}", {upper_case(weapon.name)});
  KeyFocusList& keys = display.add_component<KeyFocusList>();
  // Offsets from the display's top edge grow downwards as negatives: -120, -290, -460 and so on.
  float top = k_first_row;
  for (Statistic statistic : k_statistics) {
    // Buttons are added from the top row down, so the list's order matches the order on screen.
    keys.buttons.emplace_back(upgrade_row(engine, display.transform(), weapon, statistic, top, notice));
    top -= k_row_step;
  }
  keys.highlight = Ref<Object>(focus_frame(engine, display.transform()));
  // Hidden only after everything is built; the caller decides when to show it.
  display.set_active(false);
  return display;
}

}  // namespace ih::armory_ui
