#include "game/loadout/loadout_panel_builder.h"

#include <memory>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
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

/// The selected face is a little larger and rounder than the others.
SpriteRef face_sprite(const char* name, bool selected) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->shape = SpriteShape::RoundedRect;
  sprite->corner_radius = selected ? 0.35f : 0.12f;
  sprite->native_size = selected ? k_button_size * 1.1f : k_button_size;
  return sprite;
}

}  // namespace

LoadoutPanelWidget build_loadout_panel(Engine& engine, Transform& panels_root,
                                       const std::vector<std::string>& contents, InGameGUI* gui,
                                       WeaponHolder* weapons) {
  // Only the middle band is covered: the player may look around the map while choosing.
  RectTransform& panel_rect = ui_element(engine, "LoadOutPanel", panels_root, {0.5f, 0.5f}, {0, 0}, {1400, 560});
  Object& panel = panel_rect.game_object();
  // Switched off before the handler is added: outside a creation batch it would open now.
  panel.set_active(false);
  add_backing(panel, {0.04f, 0.05f, 0.07f, 0.82f});
  RectTransform& title = ui_element(engine, "Title", panel.transform(), {0.5f, 1}, {0, -24}, {1300, 70});
  add_text(title.game_object(), "CHOOSE YOUR LOADOUT", 48, TextAnchor::MiddleCenter, k_text).font_style =
      FontStyle::Bold;

  LodoutHandler& handler = panel.add_component<LodoutHandler>();
  handler.SelectedImage = face_sprite("LoadoutSelected", true);
  handler.DeSelectedImage = face_sprite("LoadoutDeselected", false);
  handler.InGameGuiScript = Ref<InGameGUI>(gui);
  handler.PlayerWeaponScript = Ref<WeaponHolder>(weapons);

  std::vector<Button*> buttons;
  const int count = static_cast<int>(contents.size());
  const float spacing = k_button_size.x + 40.0f;
  for (int n = 0; n < count; ++n) {
    const float x = (static_cast<float>(n) - 0.5f * static_cast<float>(count - 1)) * spacing;
    Button& button = ui_button(engine, "LoadOut" + std::to_string(n + 1), panel.transform(), {0.5f, 1},
                               {x, -120}, k_button_size, "LOADOUT " + std::to_string(n + 1), {});
    Image* face = button.game_object().get_component<Image>();
    face->type = ImageType::Simple;
    face->sprite = handler.DeSelectedImage;
    button.on_click.add_message_listener(panel, "OnLoadOutsPanels", n);
    button.on_click.add_listener([] { ui::cue("Click"); });
    handler.LoadOutButtons.push_back(Ref<Object>(button.game_object()));
    buttons.push_back(&button);

    RectTransform& card = ui_element(engine, "Loadout" + std::to_string(n + 1) + "Contents", panel.transform(),
                                     {0.5f, 0}, {0, 40}, {1000, 250});
    add_backing(card.game_object(), {0.10f, 0.12f, 0.16f, 0.95f}, false);
    RectTransform& text = ui_element(engine, "Text", card.transform(), {0.5f, 0.5f}, {0, 0}, {960, 230});
    add_text(text.game_object(), contents[static_cast<size_t>(n)], 40, TextAnchor::MiddleCenter, k_text);
    card.game_object().set_active(false);
    handler.PanelsOfLoadOut.push_back(Ref<Object>(card.game_object()));
  }
  return {panel, handler, std::move(buttons)};
}

}  // namespace ih
