#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/aiming/MakeCrossHairRed.h"
#include "game/aiming/crosshair_shape.h"
#include "game/aiming/hud_widgets.h"
#include "game/controls/prompt_text.h"
#include "game/hud/low_health_vignette.h"
#include "game/loadout/DamageIndicatorOverlay.h"
#include "game/hud/InGameGUI.h"
#include "game/hud/health_display.h"
#include "game/hud/hud_scale.h"
#include "game/hud/subtitle_line.h"
#include "game/items/store_item_controller.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/touch/touch_button.h"
#include "game/kit/touch/touch_controls.h"
#include "game/kit/touch/touch_joystick.h"
#include "game/mission/EnemyType.h"
#include "game/mission/game_starter.h"
#include "game/data/game_catalogs.h"
#include "game/effects/diable_after.h"
#include "game/mission/GameManager.h"
#include "game/loadout/loadout_weapons.h"
#include "game/ui/hold_to_free_cursor.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "scenes/mission/mission_parts.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace ms = ui_style;

Button& manager_button(MissionParts& m, const char* name, Transform& parent, Vec2 anchor,
                       Vec2 position, Vec2 size, const char* label, const char* operation,
                       Color color) {
  Button& button = ui_button(m.engine, name, parent, anchor, position, size, label, {}, color);
  button.on_click.add_message_listener(m.manager, operation);
  return button;
}

namespace {

Object& canvas(Engine& engine, const char* name, int sort_order) {
  Object& o = engine.create_object(name);
  Canvas& c = o.add_component<Canvas>();
  c.set_match_width_or_height(0.5f);
  c.sort_order = sort_order;
  RectTransform::of(o);
  o.add_component<HudScale>();
  return o;
}

/// A caption above a big number, on a dark card.
Text& counter(Engine& engine, const char* name, Transform& parent, Vec2 position, const char* caption,
              Color number_color) {
  RectTransform& card = ui_element(engine, name, parent, {0, 1}, position, {190, 96});
  add_backing(card.game_object(), ms::k_backing, false);
  RectTransform& cap = ui_element(engine, "Caption", card.transform(), {0.5f, 1}, {0, -8}, {180, 26});
  add_text(cap.game_object(), caption, 20, TextAnchor::MiddleCenter, ms::k_dim_text);
  RectTransform& value = ui_element(engine, "Value", card.transform(), {0.5f, 0}, {0, 8}, {180, 56});
  return add_text(value.game_object(), "0", 46, TextAnchor::MiddleCenter, number_color);
}


/// The health bar, bottom centre: a caption, the bar with the medical kits' 75 % mark, and the
/// hit points.
void build_health(MissionParts& m, Transform& root) {
  Engine& engine = m.engine;
  constexpr Vec2 k_size{460, 64};
  constexpr Vec2 k_bar{290, 24};
  RectTransform& card = ui_element(engine, "Health", root, {0.5f, 0}, {0, 24}, k_size);
  Image& backing = add_backing(card.game_object(), ms::k_backing, false);
  Transform& t = card.transform();
  Text& caption = add_text(ui_element(engine, "Caption", t, {0, 0.5f}, {14, 0}, {52, 40}).game_object(), "HP", 26,
                           TextAnchor::MiddleLeft, ms::k_dim_text);
  caption.font_style = FontStyle::Bold;
  caption.wrap = false;  // a longer word is drawn smaller, never over the bar

  RectTransform& track = ui_element(engine, "Track", t, {0, 0.5f}, {70, 0}, k_bar);
  Image& track_image = track.game_object().add_component<Image>();
  track_image.sprite = Sprite::make_shape(SpriteShape::Rect, k_bar, "HealthTrack");
  track_image.color = {0.0f, 0.0f, 0.0f, 0.55f};
  track_image.raycast_target = false;
  RectTransform& fill = ui_element(engine, "Bar", track.transform(), {0, 0.5f}, {0, 0}, k_bar);
  Image& bar = fill.game_object().add_component<Image>();
  bar.sprite = Sprite::make_shape(SpriteShape::Rect, k_bar, "HealthBar");
  bar.type = ImageType::Filled;
  bar.set_fill_method(FillMethod::Horizontal);
  bar.raycast_target = false;
  // Below this mark a medical kit heals; above it the kit is kept.
  const float kit_mark = store_item_controller::k_heal_below_percent / 100.0f;
  RectTransform& mark = ui_element(engine, "KitMark", track.transform(), {0, 0.5f}, {k_bar.x * kit_mark - 1, 0},
                                   {3, k_bar.y + 10});
  Image& mark_image = mark.game_object().add_component<Image>();
  mark_image.sprite = Sprite::make_shape(SpriteShape::Rect, {3, 34}, "HealthKitMark");
  mark_image.color = {1, 1, 1, 0.7f};
  mark_image.raycast_target = false;

  RectTransform& number = ui_element(engine, "Value", t, {1, 0.5f}, {-16, 0}, {80, 56});
  Text& value = add_text(number.game_object(), "100", 38, TextAnchor::MiddleRight, ms::k_text);
  value.font_style = FontStyle::Bold;

  HealthDisplay& display = card.game_object().add_component<HealthDisplay>();
  display.player = Ref<FpsPlayer>(m.fps);
  display.bar = Ref<Image>(bar);
  display.value = Ref<Text>(value);
  display.backing = Ref<Image>(backing);
  display.card_color = ms::k_backing;
  display.amber_below = kit_mark;
}

/// The displays: counters, crosshair, headshot banner, health and loadout weapon sets.
void build_displays(MissionParts& m, Object& hud) {
  Engine& engine = m.engine;
  InGameGUI& gui = m.gui;
  Transform& root = hud.transform();

  gui.PlayerDeathsCount = Ref<Text>(counter(engine, "KillsCounter", root, {24, -24}, "KILLS", ms::k_gold));
  Text& losses = counter(engine, "LossesCounter", root, {226, -24}, "LOSSES", ms::k_text);
  gui.EnemyDeathCount = Ref<Text>(losses);
  // Losses only mean something when the other side counts them too.
  m.starter.OnTdmMode.push_back(Ref<Object>(losses.game_object().transform().parent()->game_object()));

  RectTransform& kills = ui_element(engine, "EnemiesKilled", root, {0, 1}, {24, -128}, {392, 30});
  gui.enemies_killed_count = Ref<Text>(add_text(kills.game_object(), "", 22, TextAnchor::MiddleLeft,
                                                ms::k_dim_text));

  const CrosshairWidget cross = build_crosshair(engine, root, m.player);
  gui.Cross_hair = Ref<Object>(cross.root);
  m.fps.crosshair = Ref<Object>(cross.root);
  gui.AutoSHootScript = Ref<MakeCrossHairRed>(cross.aim);

  // The radar sits under the counters, clear of the move stick and the touch buttons.
  const RadarWidget radar = build_radar(engine, root, {0, 1}, {24, -136}, 230);
  m.starter.HudNavigationCanvas = Ref<Object>(radar.root);

  RectTransform& banner = ui_element(engine, "HeadShotBanner", root, {0.5f, 1}, {0, -150}, {520, 96});
  Image& banner_image = add_backing(banner.game_object(), ms::k_danger, false);
  RectTransform& banner_text = ui_element(engine, "Text", banner.transform(), {0.5f, 0.5f}, {0, 0}, {520, 96});
  add_text(banner_text.game_object(), "HEAD SHOT!", 54, TextAnchor::MiddleCenter, ms::k_text)
      .font_style = FontStyle::Bold;
  banner.game_object().set_active(false);
  gui.HeadShotImage = Ref<Image>(banner_image);

  build_health(m, root);

  // The spoken cues' words, above the weapons, while the player keeps subtitles on.
  RectTransform& subtitle = ui_element(engine, "Subtitle", root, {0.5f, 0}, {0, 160}, {1100, 56});
  add_backing(subtitle.game_object(), ms::k_shade, false);
  RectTransform& words = ui_element(engine, "Words", subtitle.transform(), {0.5f, 0.5f}, {0, 0}, {1080, 56});
  Text& words_text = add_text(words.game_object(), "", 32, TextAnchor::MiddleCenter, ms::k_text);
  subtitle.game_object().set_active(false);
  SubtitleLine& subtitles = hud.add_component<SubtitleLine>();
  subtitles.line = Ref<Object>(subtitle.game_object());
  subtitles.words = Ref<Text>(words_text);

  // One weapon set per loadout, above the health bar: the team-deathmatch loadout chooser
  // shows the chosen one, naming what the player carries.
  for (int n = 0; n < 3; ++n) {
    RectTransform& set = ui_element(engine, "WeaponSet" + std::to_string(n), root, {0.5f, 0},
                                    {0, 100}, {460, 44});
    add_backing(set.game_object(), ms::k_backing, false);
    RectTransform& label = ui_element(engine, "Label", set.transform(), {0.5f, 0.5f}, {0, 0}, {440, 44});
    add_plain_text(label.game_object(), loadout_weapons(m.data.weapons, n).names(), 24, TextAnchor::MiddleCenter,
                   ms::k_text);
    set.game_object().set_active(false);
    gui.WeaponButtons.push_back(Ref<Object>(set.game_object()));
  }
}

/// The key a HUD button answers to, small just under it: the player's key, or the gamepad's
/// button once he plays with one (written as PromptText words).
void key_hint(Engine& engine, Transform& button, const std::string& keyboard, const std::string& gamepad = {}) {
  // On a chip of its own, so it reads over the sky and the sand alike.
  const float width = RectTransform::of(button.game_object()).size_delta.x;
  RectTransform& hint = ui_element(engine, "Key", button, {0.5f, 0}, {0, -6}, {width, 30});
  hint.pivot = {0.5f, 1};
  add_backing(hint.game_object(), ms::k_chip, false);
  RectTransform& label = ui_element(engine, "Text", hint.transform(), {0.5f, 0.5f}, {0, 0}, {width, 30});
  Text& text = add_text(label.game_object(), "", 20, TextAnchor::MiddleCenter, ms::k_dim_text);
  text.font_style = FontStyle::Bold;
  text.wrap = false;
  PromptText::add(text, keyboard, gamepad);
}

/// A consumable button with its count badge; returns the badge's text.
Text& item_button(MissionParts& m, const char* name, Transform& parent, Vec2 position,
                  const char* label, const char* operation, Color color, PlayerAction action) {
  Button& button = manager_button(m, name, parent, {0, 0.5f}, position, {150, 110}, label, operation, color);
  KeyShortcut::add(button, action);
  Transform& t = button.game_object().transform();
  RectTransform& badge = ui_element(m.engine, "Count", t, {1, 1}, {10, 10}, {52, 52});
  Image& badge_image = badge.game_object().add_component<Image>();
  badge_image.sprite = Sprite::make_shape(SpriteShape::Circle, {52, 52}, "Badge");
  badge_image.color = ms::k_accent;
  badge_image.raycast_target = false;
  key_hint(m.engine, t, "{" + std::string(action_info(action).id) + "}");
  return add_text(badge.game_object(), "0", 28, TextAnchor::MiddleCenter, Color::black());
}

/// The playing controls: pause, auto-shoot and the two consumables.
void build_controls(MissionParts& m, Object& controls) {
  InGameGUI& gui = m.gui;
  Transform& root = controls.transform();

  Button& pause = manager_button(m, "PauseButton", root, {1, 1}, {-24, -24}, {110, 90}, "II",
                                 "paused_btn_pressed", ms::k_button);
  if (Transform* sign = pause.transform().find("Label")) keep_as_written(*sign->game_object().get_component<Text>());
  KeyShortcut::add(pause, KeyCode::Escape);
  KeyShortcut::add(pause, PlayerAction::Pause);
  key_hint(m.engine, pause.game_object().transform(), "{Escape}", "{pause}");
  m.starter.PauseButton = Ref<Object>(pause.game_object());

  Button& auto_shoot = manager_button(m, "AutoShootButton", root, {1, 1}, {-150, -24}, {200, 90},
                                      "AUTO", "AutoShootButtonPressed", ms::k_button);
  KeyShortcut::add(auto_shoot, PlayerAction::AutoShoot);
  key_hint(m.engine, auto_shoot.game_object().transform(), "{auto_shoot}");
  gui.AutoShootImage = Ref<Image>(auto_shoot.game_object().get_component<Image>());
  gui.OnAutoShootSprite = Sprite::make_shape(SpriteShape::RoundedRect, {60, 60}, "AutoShootOn");
  gui.OffAutoShootSprite = Sprite::make_shape(SpriteShape::Rect, {60, 60}, "AutoShootOff");

  gui.medi_kit_count = Ref<Text>(item_button(m, "MedKitButton", root, {24, -10}, "MED KIT",
                                             "medi_kit_pressed", ms::k_good, PlayerAction::MedKit));
  gui.air_strike_count = Ref<Text>(item_button(m, "AirStrikeButton", root, {200, -10}, "AIR\nSTRIKE",
                                               "air_strike_pressed", ms::k_danger, PlayerAction::AirStrike));

  // The opening call: up as the fight starts with the controls, gone after two seconds of
  // play (a pause holds it, and it comes back for its full time on resuming).
  const bool tdm = GameManager::ModeNum == static_cast<int>(EnemyType::Tdm);
  RectTransform& call = ui_element(m.engine, "OpeningCall", root, {0.5f, 1}, {0, -250}, {760, 96});
  add_backing(call.game_object(), ms::k_shade, false);
  RectTransform& call_text = ui_element(m.engine, "Text", call.transform(), {0.5f, 0.5f}, {0, 0}, {760, 96});
  Text& opening = add_text(call_text.game_object(), "", 50, TextAnchor::MiddleCenter, ms::k_gold);
  opening.font_style = FontStyle::Bold;
  if (tdm) {
    show_translated(opening, "FIRST TO {0} KILLS WINS", {std::to_string(GameManager::EnemiesTdm)});
  } else {
    show_translated(opening, "ENEMIES INBOUND");
  }
  call.game_object().add_component<diable_after>().disable_after = 2.0f;
}

}  // namespace

void build_mission_hud(MissionParts& m) {
  Engine& engine = m.engine;
  Object& hud = canvas(engine, "HudCanvas", 5);
  hud.set_tag("HudCanvas");
  build_displays(m, hud);
  m.gui.GamePLayUiCanvas = Ref<Object>(hud);

  Object& controls = canvas(engine, "GamePlayCanvas", 10);
  build_controls(m, controls);
  // Holding Alt frees the cursor for the HUD's buttons while the mouse is captured for looking.
  controls.add_component<HoldToFreeCursor>();
  m.gui.GamePlayCanvas = Ref<Object>(controls);
  // Last on the displays, so hit markers and the damage flash draw over everything else.
  // A soft flash: under steady fire a strong one would tint the whole fight red.
  add_low_health_vignette(engine, hud.transform(), m.fps);
  build_damage_overlay(engine, hud.transform(), m.player).overlay.flash_alpha = 0.2f;

  // The touch controls are part of the playing controls: hidden with them by pause and the end.
  TouchControls& touch = m.touch;
  touch.transform().set_parent(&controls.transform(), false);
  RectTransform::of(touch.game_object()).stretch_to_parent();
  // The zoom arc is a finger's control: a mouse zooms with its right button.
  if (Object* layer = touch.touch_layer.get()) build_zoom_slider(engine, layer->transform(), {1, 0.5f}, {-300, 120}, 220);
  if (TouchButton* fire = touch.fire_button.get()) m.gui.FireButton = Ref<Object>(fire->game_object());
  if (TouchJoystick* stick = touch.joystick.get()) m.starter.JoyStick = Ref<Object>(stick->game_object());
  if (TouchButton* b = touch.weapon_switch_button.get()) {
    m.starter.WeaponSwitchButton = Ref<Object>(b->game_object());
    b->on_pressed.add_message_listener(m.starter.game_object(), "WeaponSitched");
  }
  if (TouchButton* b = touch.aim_button.get()) m.starter.ZoomButton = Ref<Object>(b->game_object());
  if (TouchButton* b = touch.jump_button.get()) m.starter.JumpButton = Ref<Object>(b->game_object());
  if (TouchButton* b = touch.crouch_button.get()) m.starter.CrouchButton = Ref<Object>(b->game_object());
  if (Object* panel = touch.panel.get()) m.game_manager.PlayerCanvas = Ref<Object>(panel);
}

}  // namespace ih
