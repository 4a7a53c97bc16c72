/*
 * Builds the loadout chooser in code: a hidden panel with a title, the handler, and for each card
 * a button and a contents box. Buttons and boxes are appended to the handler's arrays in the same
 * pass, so one index n ties together the button, its box and the number its click sends. The panel
 * is returned inactive; activating it is what starts the handler's selection and timer.
 */
#include "game/loadout/loadout_panel_builder.h"

#include <memory>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/audio/play_fx.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/loadout/LodoutHandler.h"
#include "game/ui/scene_refs.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

using namespace ui_style;

constexpr Vec2 k_button_size{300, 96};
constexpr Vec2 k_panel_size{1120, 480};

/// The selected face is a little larger and rounder than the others.
SpriteRef face_sprite(const char* name, bool selected) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->shape = SpriteShape::RoundedRect;
  sprite->corner_radius = selected ? 0.35f : 0.12f;
  // The selected face measures 330 by 105.6 against 300 by 96. The handler applies it with
  // set_native_size, so the button itself grows when chosen.
  sprite->native_size = selected ? k_button_size * 1.1f : k_button_size;
  return sprite;
}

}  // namespace

LoadoutPanelWidget build_loadout_panel(Engine& engine, Transform& panels_root,
                                       const std::vector<LoadoutCard>& cards, InGameGUI* gui,
                                       WeaponHolder* weapons) {
  // A card like every other panel's, over the middle of the view only: the fight stays in
  // sight around it while the player chooses.
  RectTransform& panel_rect = ui_element(engine, "LoadOutPanel", panels_root, {0.5f, 0.5f}, {0, 0}, k_panel_size);
  Object& panel = panel_rect.game_object();
  // Switched off before the handler is added: outside a creation batch it would open now.
  panel.set_active(false);
  add_backing(panel, k_card);
  RectTransform& title = ui_element(engine, "Title", panel.transform(), {0.5f, 1}, {0, -20}, {1000, 64});
  add_text(title.game_object(), "CHOOSE YOUR LOADOUT", 44, TextAnchor::MiddleCenter, k_gold).font_style =
      FontStyle::Bold;

  LodoutHandler& handler = panel.add_component<LodoutHandler>();
  // The two faces are shared by all the buttons; the handler swaps these references rather than
  // editing a sprite, so a change to either sprite would show on each button using it.
  handler.SelectedImage = face_sprite("LoadoutSelected", true);
  handler.DeSelectedImage = face_sprite("LoadoutDeselected", false);
  // Both pointers may be null: the handler tests these references before use and then skips the
  // HUD refresh or the arming.
  handler.InGameGuiScript = Ref<InGameGUI>(gui);
  handler.PlayerWeaponScript = Ref<WeaponHolder>(weapons);

  std::vector<Button*> buttons;
  const int count = static_cast<int>(cards.size());
  // Button width plus a 40 unit gap, 340 in all. Three buttons take 980 of the panel's 1120 units;
  // four would need 1320, so more cards call for a wider panel or smaller buttons.
  const float spacing = k_button_size.x + 40.0f;
  for (int n = 0; n < count; ++n) {
    const LoadoutCard& card_data = cards[static_cast<size_t>(n)];
    // Centres the row on the panel: three cards stand at -340, 0 and 340, two at -170 and 170.
    const float x = (static_cast<float>(n) - 0.5f * static_cast<float>(count - 1)) * spacing;
    Button& button = ui_button(engine, "LoadOut" + std::to_string(n + 1), panel.transform(), {0.5f, 1},
                               {x, -104}, k_button_size, "", {});
    Image* face = button.game_object().get_component<Image>();
    face->type = ImageType::Simple;
    // Each button starts with the deselected face; the handler marks the stored choice when the
    // panel opens.
    face->sprite = handler.DeSelectedImage;
    Transform& bt = button.game_object().transform();
    Text& title = add_plain_text(ui_element(engine, "Label", bt, {0.5f, 1}, {0, -10}, {k_button_size.x, 40}).game_object(),
                                 "", 30, TextAnchor::MiddleCenter, k_text);
    title.font_style = FontStyle::Bold;
    show_translated(title, "LOADOUT {0}", {std::to_string(n + 1)});
    add_plain_text(ui_element(engine, "Weapon", bt, {0.5f, 0}, {0, 10}, {k_button_size.x, 34}).game_object(),
                   card_data.weapon, 24, TextAnchor::MiddleCenter, k_dim_text);
    // Sends the zero-based n, although the label shows n + 1. The name must match the one
    // LodoutHandler binds, and the message goes to the panel because the handler sits there.
    button.on_click.add_message_listener(panel, "OnLoadOutsPanels", n);
    button.on_click.add_listener([] { ui::cue(play_fx::k_click); });
    handler.LoadOutButtons.push_back(Ref<Object>(button.game_object()));
    buttons.push_back(&button);

    // The contents boxes all occupy the same place near the panel's bottom, which works because
    // the handler shows one at a time.
    RectTransform& card = ui_element(engine, "Loadout" + std::to_string(n + 1) + "Contents", panel.transform(),
                                     {0.5f, 0}, {0, 28}, {1000, 200});
    add_backing(card.game_object(), k_chip, false);
    Transform& ct = card.transform();
    add_plain_text(ui_element(engine, "Heading", ct, {0.5f, 1}, {0, -14}, {960, 56}).game_object(), card_data.heading, 40,
                   TextAnchor::MiddleCenter, k_text).font_style = FontStyle::Bold;
    // Lines start below the heading and step down by 40: -74, -114, -154. The box is 200 high, so
    // three lines fit and a fourth, at -194, would reach its lower edge.
    float y = -74;
    for (size_t i = 0; i < card_data.lines.size(); ++i, y -= 40) {
      show_translated(add_plain_text(ui_element(engine, "Line" + std::to_string(i + 1), ct, {0.5f, 1}, {0, y},
                                                {960, 38}).game_object(), "", 26, TextAnchor::MiddleCenter, k_dim_text),
                      card_data.lines[i]);
    }
    // Hidden until OnLoadOutsPanels activates the chosen one.
    card.game_object().set_active(false);
    handler.PanelsOfLoadOut.push_back(Ref<Object>(card.game_object()));
  }
  // The button pointers do not own anything: they are valid as long as the panel's buttons exist.
  return {panel, handler, std::move(buttons)};
}

}  // namespace ih
