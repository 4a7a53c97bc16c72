/*
 * Builds the item store, the not-enough-coins notice and the coin gift card out of UI elements,
 * and returns pointers to the main parts in a StorePanel. build_store_panel makes the store panel,
 * switched off, then hangs the counters, pack rows, armour line and exit buttons on its card;
 * build_notice adds the notice under the same canvas root. Tab, buy and exit buttons reach the
 * store by message name. The StorePanel is filled along the way, so its panel and selection have
 * to be set before the rows are built.
 */
#include "game/store/store_panel_builder.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/ads/reward_button.h"
#include "game/ads/reward_video_interface.h"
#include "game/store/purchase_meta.h"
#include "game/store/reward_coins.h"
#include "game/store/show_values.h"
#include "game/store/store_catalog.h"
#include "game/store/store_selection.h"
#include "game/ui/cursor_release.h"
#include "game/ui/hover_highlight.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

using namespace ui_style;


// The card and its rows, in canvas units from the card's top-left corner.
constexpr Vec2 k_card_size{1640, 866};
constexpr float k_margin = 40;
constexpr float k_row_height = 236;
constexpr float k_tab_width = 330;
constexpr float k_pack_width = 278;
constexpr float k_pack_gap = 28;
constexpr float k_first_row_top = -150;
// Rows are 30 units apart: the first top is at -150, the second at -150 - 266 = -416. Going down
// the card subtracts.
constexpr float k_row_step = k_row_height + 30;

/// A label in a fixed box, anchored and pivoted at `anchor` of its parent.
Text& label(Engine& engine, const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, int font_size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  RectTransform& rt = ui_element(engine, name, parent, anchor, position, size);
  Text& t = add_text(rt.game_object(), text, font_size, alignment, color);
  // The notice's hint switches wrapping back on through the returned reference.
  t.wrap = false;
  return t;
}

/// A small gold disc standing for coins.
void coin_icon(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position, float diameter) {
  // Static, so the shape is made on the first call and shared by the later icons.
  static const SpriteRef disc = Sprite::make_shape(SpriteShape::Circle, {64, 64}, "StoreCoin");
  Image& image = ui_element(engine, "CoinIcon", parent, anchor, position, {diameter, diameter})
                     .game_object()
                     .add_component<Image>();
  image.sprite = disc;
  image.color = k_gold;
  image.raycast_target = false;
}

/// A counter chip: caption on the left, a show_values number on the right.
void counter(Engine& engine, const char* name, Transform& card, float right_x, float width, const char* caption,
             value_type type, bool with_coin) {
  // right_x is negative: it counts back from the card's right edge to the chip's own right edge,
  // and width then runs to the left.
  RectTransform& chip = ui_element(engine, name, card, {1, 1}, {right_x, -36}, {width, 76});
  add_backing(chip.game_object(), k_chip, false);
  float caption_x = 18;
  if (with_coin) {
    coin_icon(engine, chip.transform(), {0, 0.5f}, {18, 0}, 40);
    caption_x = 70;
  }
  label(engine, "Caption", chip.transform(), {0, 0.5f}, {caption_x, 0}, {width * 0.5f, 60}, caption, 24,
        k_dim_text, TextAnchor::MiddleLeft);
  Text& value = label(engine, "Value", chip.transform(), {1, 0.5f}, {-18, 0}, {width * 0.5f, 60}, "0", 38,
                      k_text, TextAnchor::MiddleRight);
  value.font_style = FontStyle::Bold;
  // Added while the store panel is still off, so type and text are in place by the time awake and
  // show run.
  show_values& shown = value.game_object().add_component<show_values>();
  shown.type = type;
  shown.text = Ref<Text>(value);
}

/// A buy button: the amount, what it is, and its price beside a coin. The button passes
/// itself to `operation` on the store.
Button& pack_button(Engine& engine, Object& store, Transform& card, const char* name, Vec2 position, Vec2 size,
                    const std::string& amount, const char* caption, const StorePack& pack, const char* operation) {
  Button& button = ui_button(engine, name, card, {0, 1}, position, size, "", {}, k_button);
  Object& o = button.game_object();
  Transform& t = o.transform();
  // The armour's 620 by 130 passes, as 620 is over 260; a pack's 278 by 236 does not, as 278 is
  // under 472. The wide layout leaves caption out and relies on the amount text to name the item.
  const bool wide = size.x > size.y * 2;  // the armour's button lays out in one line
  if (wide) {
    label(engine, "Amount", t, {0, 0.5f}, {28, 0}, {size.x * 0.45f, 70}, amount, 44, k_text, TextAnchor::MiddleLeft)
        .font_style = FontStyle::Bold;
  } else {
    label(engine, "Amount", t, {0.5f, 1}, {0, -18}, {size.x - 20, 76}, amount, 60, k_text).font_style =
        FontStyle::Bold;
    label(engine, "Caption", t, {0.5f, 1}, {0, -96}, {size.x - 20, 40}, caption, 24, k_dim_text);
  }
  const Vec2 price_anchor = wide ? Vec2(1, 0.5f) : Vec2(0.5f, 0);
  const Vec2 price_position = wide ? Vec2(-28, 0) : Vec2(40, 22);
  Text& price = label(engine, "Price", t, price_anchor, price_position, {150, 56}, std::to_string(pack.price), 38,
                      k_gold, wide ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  price.font_style = FontStyle::Bold;
  // The disc stands left of the price box. Stacked, the box spans -35 to 115 around the button's
  // middle and the disc -80 to -44; in the wide layout the box begins 178 from the right edge and
  // the disc ends at 190.
  coin_icon(engine, t, price_anchor, wide ? Vec2(-190, 0) : Vec2(-62, 32), 36);

  purchase_meta& meta = o.add_component<purchase_meta>();
  meta.text_label = Ref<Text>(price);
  meta.number_of_items = pack.number_of_items;
  meta.price = pack.price;
  // The argument is the button's own object, through which a receiver can reach the purchase_meta
  // just filled; one message name thus serves a whole row.
  button.on_click.add_message_listener(store, operation, MessageArg(Ref<Object>(o)));
  return button;
}

/// One row: its tab on the left, then the packs.
void pack_row(Engine& engine, StorePanel& built, Transform& card, int tab, float top, const char* tab_label,
              const char* caption, const std::vector<StorePack>& packs, const char* operation,
              std::vector<Button*>& out) {
  Object& store = *built.panel;
  Button& tab_button = ui_button(engine, tab == 0 ? "MedicTab" : "AirStrikeTab", card, {0, 1}, {k_margin, top},
                                 {k_tab_width, k_row_height}, tab_label, {}, k_chip);
  tab_button.on_click.add_message_listener(store, "panel_active_click", MessageArg(tab));
  // The marker of the tab the opener asked for: a bar along the tab's left edge.
  RectTransform& marker = ui_element(engine, "Selected", tab_button.transform(), {0, 0.5f}, {0, 0},
                                     {14, k_row_height});
  add_backing(marker.game_object(), k_accent, false);
  // The rows are built in tab order, so an index into tab_highlights or tab_buttons equals the tab
  // number sent above. Building them in another order would break that match.
  built.selection->tab_highlights.push_back(Ref<Object>(marker.game_object()));
  built.tab_buttons.push_back(&tab_button);

  // Packs start at 40 + 330 + 28 = 398 and step by 306. The fourth runs from 1316 to 1594, just
  // inside the 1600 the right margin allows, so raising StoreCatalog::k_max_packs needs a new
  // layout here.
  float x = k_margin + k_tab_width + k_pack_gap;
  for (size_t i = 0; i < packs.size(); ++i) {
    const std::string name = std::string(tab == 0 ? "MedicPack" : "AirStrikePack") + std::to_string(i + 1);
    out.push_back(&pack_button(engine, store, card, name.c_str(), {x, top}, {k_pack_width, k_row_height},
                               std::string("x").append(std::to_string(packs[i].number_of_items)), caption, packs[i], operation));
    x += k_pack_width + k_pack_gap;
  }
}

/// The notice's video for coins, and the gift card that shows what it paid.
void build_coin_gift(Engine& engine, Object& notice, Transform& card) {
  // The component is kept so that the gift card built below can be handed to it: coins_text for
  // the amount, panel_to_enable_for_reward for the card itself.
  reward_video_interface& gift = reward_button(engine, "CoinGiftButton", card, {0.5f, 0}, {0, 150}, {520, 70},
                                               "WATCH A VIDEO FOR COINS");
  gift.is_any_panel_to_enable = true;
  Object& shown = ui_panel(engine, "CoinGiftPanel", notice.transform(), k_modal_dim);
  RectTransform& box = ui_element(engine, "Card", shown.transform(), {0.5f, 0.5f}, {0, 0}, {640, 380});
  add_backing(box.game_object(), k_card);
  label(engine, "Title", box.transform(), {0.5f, 1}, {0, -30}, {600, 70}, "COIN GIFT", 46, k_gold).font_style =
      FontStyle::Bold;
  Text& amount = label(engine, "Amount", box.transform(), {0.5f, 0.5f}, {0, 20}, {600, 90}, "0", 72, k_text);
  amount.font_style = FontStyle::Bold;
  gift.coins_text = Ref<Text>(amount);
  // A Ref rather than a pointer goes into the listener, which asks for the object at the press and
  // does nothing when there is none.
  Ref<Object> shown_ref(shown);
  Button& ok = ui_button(engine, "OkButton", box.transform(), {0.5f, 0}, {0, 30}, {240, 84}, "OK",
                         [shown_ref] {
                           if (Object* o = shown_ref.get()) o->set_active(false);
                         },
                         k_accent);
  KeyShortcut::add(ok, KeyCode::Return);
  KeyShortcut::add(ok, KeyCode::Escape);
  shown.set_active(false);
  gift.panel_to_enable_for_reward = Ref<Object>(shown);
}

// Fills not_enough_panel and notice in built. The menu panel references of reward_coins are left
// unset here.
void build_notice(Engine& engine, Transform& canvas_root, StorePanel& built) {
  // A flat cover, not a rounded backing: the screen's corners are dimmed too.
  Object& notice = ui_panel(engine, "NotEnoughCoinsPanel", canvas_root, k_modal_dim);
  notice.set_active(false);  // nothing wakes before the scene has set its references
  notice.add_component<CursorRelease>();
  RectTransform& card = ui_element(engine, "Card", notice.transform(), {0.5f, 0.5f}, {0, 0}, {860, 460});
  add_backing(card.game_object(), k_card);
  label(engine, "Title", card.transform(), {0.5f, 1}, {0, -30}, {800, 80}, "NOT ENOUGH COINS", 50, k_gold)
      .font_style = FontStyle::Bold;
  label(engine, "Hint", card.transform(), {0.5f, 1}, {0, -150}, {800, 120},
        "Win missions to earn more coins,\nthen come back for it.", 32, k_text)
      .wrap = true;
  Button& ok = ui_button(engine, "OkButton", card.transform(), {0.5f, 0}, {0, 34}, {280, 96}, "OK", {}, k_accent);
  ok.on_click.add_message_listener(notice, "ok_pressed");
  build_coin_gift(engine, notice, card.transform());
  KeyShortcut::add(ok, KeyCode::Return);
  KeyShortcut::add(ok, KeyCode::Escape);
  built.not_enough_panel = &notice;
  built.notice = &notice.add_component<reward_coins>();
}

}  // namespace

// Needs a loaded catalogue: a default one would give rows without packs and an armour price of 0.
// The numbers are copied into the buttons, so the catalogue is not needed after the call.
StorePanel build_store_panel(Engine& engine, Transform& canvas_root, const StoreCatalog& catalog) {
  StorePanel built;
  Object& store = ui_panel(engine, "StorePanel", canvas_root, k_modal_dim);
  store.set_active(false);  // it opens when a screen asks for it
  store.set_tag("store");
  store.add_component<CursorRelease>();
  built.panel = &store;
  built.selection = &store.add_component<store_selection>();

  RectTransform& card_rt = ui_element(engine, "Card", store.transform(), {0.5f, 0.5f}, {0, 0}, k_card_size);
  add_backing(card_rt.game_object(), k_card);
  Transform& card = card_rt.transform();
  label(engine, "Title", card, {0, 1}, {k_margin, -36}, {520, 80}, "ITEM STORE", 54, k_gold, TextAnchor::MiddleLeft)
      .font_style = FontStyle::Bold;

  // Counters along the top right: coins (with the add button), medical kits, air strikes.
  RectTransform& add = ui_element(engine, "AddCoinsButton", card, {1, 1}, {-k_margin, -36}, {76, 76});
  Image& add_face = add_backing(add.game_object(), k_accent);
  Button& add_button = add.game_object().add_component<Button>();
  add_button.target_graphic = Ref<Graphic>(add_face);
  add.game_object().add_component<HoverHighlight>();
  label(engine, "Label", add.transform(), {0.5f, 0.5f}, {0, 0}, {76, 76}, "+", 50, k_text).font_style =
      FontStyle::Bold;
  built.add_coins_button = &add_button;
  // Chips run leftwards with gaps of 20: coins take -136 to -466, medical kits -486 to -746 and
  // air strikes -766 to -1056. That leaves 584 units on the left, where the title's box ends at
  // 560.
  counter(engine, "Coins", card, -k_margin - 96, 330, "COINS", value_type::coins, true);
  counter(engine, "MedicKits", card, -k_margin - 96 - 350, 260, "MED KITS", value_type::medic, false);
  counter(engine, "AirStrikes", card, -k_margin - 96 - 630, 290, "AIR STRIKES", value_type::airstrike, false);

  pack_row(engine, built, card, 0, k_first_row_top, "MEDICAL\nKITS", "MED KITS", catalog.medic_packs(),
           "buy_medic_pack", built.medic_buttons);
  pack_row(engine, built, card, 1, k_first_row_top - k_row_step, "AIR\nSTRIKES", "AIR STRIKES",
           catalog.air_strike_packs(), "buy_air_strike_pack", built.air_strike_buttons);

  // Bottom line: the armour on the left, back and play on the right.
  const float bottom_top = k_first_row_top - 2 * k_row_step - 10;
  // bottom_top comes to -150 - 532 - 10 = -692, so this button reaches down to -822 on a card 866
  // high. Wrapping the price in a StorePack of 1 lets the armour share pack_button with the rows.
  built.armour_button = &pack_button(engine, store, card, "ArmourButton", {k_margin, bottom_top}, {620, 130},
                                     "ARMOUR", "ARMOUR", StorePack{1, catalog.armour_price()}, "buy_armour_pack");
  {
    // Over the price once the armour is owned: a second purchase is refused.
    Transform& armour = built.armour_button->transform();
    RectTransform& badge = ui_element(engine, "Owned", armour, {1, 0.5f}, {-16, 0}, {260, 100});
    add_backing(badge.game_object(), k_chip, false);
    label(engine, "Label", badge.transform(), {0.5f, 0.5f}, {0, 0}, {260, 100}, "OWNED", 40, k_gold).font_style =
        FontStyle::Bold;
    // Starts hidden; armour_owned_mark is the handle for showing it. At 260 wide it covers the
    // price and its coin, which reach 226 in from the right edge.
    badge.game_object().set_active(false);
    built.selection->armour_owned_mark = Ref<Object>(badge.game_object());
  }
  // A video for one item, between the armour and the way out.
  const float video_x = k_margin + 620 + k_pack_gap;
  // The two video buttons stack in the armour's line: 70 high, with tops at -688 and -768, they
  // leave 10 between them. They span 688 to 988 across, 12 short of the back button at 1000.
  reward_button(engine, "MedicVideoButton", card, {0, 1}, {video_x, bottom_top + 4}, {300, 70}, "VIDEO: +1 KIT")
      .is_medikit_reward = true;
  reward_button(engine, "AirStrikeVideoButton", card, {0, 1}, {video_x, bottom_top - 76}, {300, 70},
                "VIDEO: +1 STRIKE")
      .is_Airstrike_reward = true;
  // The extra 330 is the play button's 300 plus a gap of 30.
  Button& back = ui_button(engine, "BackButton", card, {1, 1}, {-k_margin - 330, bottom_top - 10}, {270, 110},
                           "BACK", {}, k_button);
  back.on_click.add_message_listener(store, "back_pressed");
  KeyShortcut::add(back, KeyCode::Backspace);
  KeyShortcut::add(back, KeyCode::Escape);
  built.back_button = &back;
  Button& play = ui_button(engine, "PlayButton", card, {1, 1}, {-k_margin, bottom_top - 10}, {300, 110}, "PLAY",
                           {}, k_accent);
  play.on_click.add_message_listener(store, "play_btn_pressed");
  KeyShortcut::add(play, KeyCode::Return);
  built.play_button = &play;

  build_notice(engine, canvas_root, built);
  // Has to follow build_notice, which sets not_enough_panel.
  built.selection->not_enough_panel = Ref<Object>(*built.not_enough_panel);
  // "+" opens the notice over the store, which it returns to.
  Ref<Object> notice(*built.not_enough_panel);
  Ref<Object> store_ref(store);
  add_button.on_click.add_listener([notice, store_ref] {
    if (Object* n = notice.get()) {
      // Switching on comes first: on_enable may put a menu panel into prev_panel, and the message
      // then replaces it with the store. In the other order the menu panel could win and OK would
      // return there.
      n->set_active(true);
      n->send_message(store_selection::k_set_prev_panel, MessageArg(store_ref), SendOptions::DontRequireReceiver);
    }
  });
  return built;
}

}  // namespace ih
