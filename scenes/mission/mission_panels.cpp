/*
 * Builds the overlay panels of a mission in code: start, pause and settings, loadouts, results,
 * prompts, the ammunition offer, the store and the loading screen. build_mission_panels runs the
 * builders in turn; each takes the shared MissionParts, hangs its objects under panels_root and
 * stores a Ref to what other code must show or fill in the GUI, the starter, the items, the weapon
 * holder or the store. Buttons mostly name their operation as a string, so those names must match
 * the receiver's methods. The mode and level number are read from GameManager while building and
 * must be set beforehand. Later panels lie over earlier ones, which makes the build order matter.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/reward_button.h"
#include "game/ads/reward_video_interface.h"
#include "game/aiming/hud_widgets.h"
#include "game/audio/play_fx.h"
#include "game/controls/prompt_text.h"
#include "game/hud/InGameGUI.h"
#include "game/items/store_item_controller.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/kit/weapon_catalog.h"
#include "game/loadout/loadout_panel_builder.h"
#include "game/loadout/loadout_weapons.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/settings/settings_screen.h"
#include "game/settings/settings_screen_builder.h"
#include "game/settings/settings_widgets.h"
#include "game/data/game_catalogs.h"
#include "game/mission/game_starter.h"
#include "game/store/store_panel_builder.h"
#include "game/store/store_selection.h"
#include "game/mission/GameManager.h"
#include "game/state/player_settings.h"
#include "game/ui/cursor_release.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/scene_refs.h"
#include "game/ui/ui_builders.h"
#include "scenes/common/loading_panel.h"
#include "scenes/mission/mission_parts.h"
#include "game/ui/ui_style.h"
#include "game/menus/popup_scaling.h"
#include "game/menus/rate_us_check.h"
#include "game/menus/slide_in.h"
#include "game/ui/scene_refs.h"

namespace ih {

namespace ms = ui_style;

namespace {

/// A panel dimming the whole screen with a centred card; returns the card.
Transform& card_panel(MissionParts& m, const std::string& name, Vec2 size, const std::string& title,
                      Ref<Object>* out, Color dim = {0, 0, 0, 0.55f}) {
  // Two objects come out of this: the full-screen panel, which is what gets switched on and off
  // and goes out through `out`, and the card inside it, which is returned as the parent for the
  // contents. Callers that keep only the returned card have no direct handle for showing the
  // panel.
  Object& panel = ui_panel(m.engine, name, *m.panels_root, dim);
  panel.add_component<CursorRelease>();
  RectTransform& card = ui_element(m.engine, "Card", panel.transform(), {0.5f, 0.5f}, {0, 0}, size);
  add_backing(card.game_object(), ms::k_card);
  // Every card scales in when its panel shows (a paused game still plays it, frame by frame).
  card.game_object().add_component<popup_scaling>().speed = 3;
  if (!title.empty()) {
    // The heading is 40 units narrower than the card, so a 900 wide card gets an 860 wide title.
    // It must keep the name "Title", because build_start_panel looks it up by that name to replace
    // the text. With an empty title no such child exists.
    RectTransform& heading = ui_element(m.engine, "Title", card.transform(), {0.5f, 1}, {0, -24},
                                        {size.x - 40, 70});
    add_text(heading.game_object(), title, 50, TextAnchor::MiddleCenter, ms::k_gold).font_style =
        FontStyle::Bold;
  }
  // Panels start hidden, and their contents are added afterwards while they are inactive. A null
  // `out` is allowed and simply means that no Ref is kept.
  panel.set_active(false);
  if (out) *out = Ref<Object>(panel);
  return card.transform();
}

/// A line of text on a card, `y` from the card's top (a text of several lines takes room for each).
Text& line(MissionParts& m, const char* name, Transform& card, float y, const std::string& text, int size,
           Color color = ms::k_text, Vec2 anchor = {0.5f, 1}, float x = 0, float width = 640) {
  // The box is measured from the text passed in now, not from what is shown later: two line breaks
  // give three lines. That is why callers that fill the label afterwards pass "\n" or "\n\n",
  // which reserves room for two or three lines.
  const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
  // Each extra line makes the box 1.5 times the font size taller and moves it down by half of
  // that. The two-line briefing at size 32 and y -130 gets a height of 96 and ends up at y -154.
  RectTransform& rt = ui_element(m.engine, name, card, anchor, {x, y - size * 0.75f * (lines - 1)},
                                 {width, size * 1.5f * lines});
  return add_text(rt.game_object(), text, size, TextAnchor::MiddleCenter, color);
}

// Puts a button of the common size in the bottom row of a card, 28 above its lower edge, with x
// counted from the centre. Buttons are 230 wide, so neighbours need centres more than 230 apart;
// the usual step of 250 leaves a gap of 20. KeyCode::None means that no shortcut is attached.
Button& card_button(MissionParts& m, const char* name, Transform& card, float x, const char* label,
                    const char* operation, Color color = ms::k_button, KeyCode key = KeyCode::None) {
  Button& b = manager_button(m, name, card, {0.5f, 0}, {x, 28}, {230, 84}, label, operation, color);
  if (key != KeyCode::None) KeyShortcut::add(b, key);
  return b;
}

/// A caption and its number side by side, as the results list them.
Text& stat(MissionParts& m, const char* name, Transform& card, float y, const char* caption) {
  // The caption is centred at -140 and 360 wide, so it ends at 40; the number is centred at 200
  // and 220 wide, so it starts at 90 and the two never overlap. Only the number's Text is
  // returned, for the results to fill in; it shows "0" until then.
  line(m, "Caption", card, y, caption, 34, ms::k_dim_text, {0.5f, 1}, -140, 360);
  return line(m, name, card, y, "0", 40, ms::k_gold, {0.5f, 1}, 200, 220);
}

/// The difficulty the mission is played at, as the start panel names it.
void show_difficulty(Text& label, MissionParts& m) {
  // The difficulty is read once, at this call. The level's name is translated by itself first and
  // then put into the translated pattern, so both the name and the pattern need an entry of their
  // own.
  const int chosen = static_cast<int>(PlayerSettings::of(m.engine).difficulty());
  show_translated(label, "Difficulty: {0}", {Language_Changer_Manager::translate(m.data.difficulty.level(chosen).name)});
}

// ModeNum 0 is the numbered mission and every other value is team deathmatch; title and briefing
// both follow that choice. The card is always created with the deathmatch title, which guarantees
// the heading exists, and in a numbered mission the text is then replaced, for example by "MISSION
// 3" when level_no is 3.
void build_start_panel(MissionParts& m) {
  Ref<Object> panel;
  const bool tdm = GameManager::ModeNum != 0;
  Transform& card = card_panel(m, "StartPanel", {900, 600}, "TEAM DEATHMATCH", &panel, {0, 0, 0, 0.35f});
  if (!tdm) {
    if (Transform* title = card.find("Title")) {
      show_translated(*title->game_object().get_component<Text>(), "MISSION {0}",
                      {std::to_string(GameManager::level_no)});
    }
  }
  // The lone line break reserves two lines, which is what both briefings below take. Wrapping is
  // on, so a translation wider than 820 breaks into more lines and may need more height than was
  // reserved.
  Text& brief = line(m, "Briefing", card, -130, "\n", 32, ms::k_text, {0.5f, 1}, 0, 820);
  brief.wrap = true;
  if (tdm) {
    show_translated(brief, "Your squad of four against theirs.\nFirst side to {0} kills wins.",
                    {std::to_string(GameManager::EnemiesTdm)});
  } else {
    show_translated(brief, "Clear every wave of enemy soldiers.\nMedical kits and air strikes are on the left.");
  }
  // The player's keys, or the gamepad's buttons once he plays with one: three lines tall.
  PromptText::add(line(m, "Keys", card, -245, "\n\n", 22, ms::k_dim_text, {0.5f, 1}, 0, 860),
                  "{move} move · mouse look · {fire} fire · {aim} aim\n"
                  "{reload} reload · {weapon_1}-{weapon_7} weapons · {grenade} grenade · {jump} jump · {crouch} crouch\n"
                  "{med_kit} med kit · {air_strike} air strike · {auto_shoot} auto-shoot · {Escape} pause · hold {LeftAlt} to click",
                  "{move} move · {look} look · {fire} fire · {aim} aim\n"
                  "{reload} reload · {next_weapon} switch · {grenade} grenade · {jump} jump · {crouch} crouch\n"
                  "{med_kit} med kit · {air_strike} air strike · {auto_shoot} auto-shoot · {pause} pause");
  show_difficulty(line(m, "Difficulty", card, -410, "", 28, ms::k_gold, {0.5f, 1}, 0, 860), m);
  // The button gets no callback of its own; the click is sent as the message "start_the_game" to
  // the starter's object. The three shortcuts below trigger this same button, so mouse, keyboard
  // and gamepad all take one path.
  Button& start = ui_button(m.engine, "StartButton", card, {0.5f, 0}, {0, 34}, {320, 96}, "START", {},
                            ms::k_accent);
  start.on_click.add_message_listener(m.starter.game_object(), "start_the_game");
  KeyShortcut::add(start, KeyCode::Return);
  KeyShortcut::add(start, KeyCode::Space);
  KeyShortcut::add(start, KeyCode::JoystickButton7);
  m.starter.start_panel = panel;
  // Keeps a house banner fresh under the briefing; the start button stops it.
  panel->add_component<BannerHandlerScript>();
}

// The pause card and the settings screen are two separate panels under panels_root, and a shared
// `swap` closure switches between them. The bottom row has four buttons at -360, -120, 120 and
// 360: steps of 240, which leave 10 between the 230 wide buttons. The SETTINGS button is added
// last, because its callback needs the settings screen's Ref.
void build_pause_panel(MissionParts& m) {
  InGameGUI& gui = m.gui;
  Transform& card = card_panel(m, "PausePanel", {1000, 740}, "PAUSED", &gui.pause_panel);
  Button& resume = card_button(m, "ResumeButton", card, -360, "RESUME", "resume_pressed", ms::k_accent, KeyCode::Escape);
  // Resume has two shortcuts: the fixed Escape key above and, here, the Pause action, which is
  // given as an action and not as a key.
  KeyShortcut::add(resume, PlayerAction::Pause);
  card_button(m, "RestartButton", card, 120, "RESTART", "restart_btn_pressed");
  card_button(m, "HomeButton", card, 360, "HOME", "home_btn_pressed");
  build_audio_rows(m.engine, card, -120, 820, m.manager);
  line(m, "SensitivityCaption", card, -330, "LOOK SENSITIVITY", 28, ms::k_dim_text);
  build_sensitivity_slider(m.engine, card, {0.5f, 1}, {0, -385}, {820, 34});
  line(m, "SpeedCaption", card, -450, "MOVEMENT SPEED", 28, ms::k_dim_text);
  build_speed_slider(m.engine, card, {0.5f, 1}, {0, -505}, {820, 34}, m.fps.motor());

  // The whole settings screen, over the pause panel; its BACK returns to it.
  Ref<Object> pause = gui.pause_panel;
  // The back callback has to be in the setup before the settings screen exists. The shared pointer
  // solves this: `swap` captures it while the Ref inside is still empty, and the Ref is filled
  // once the screen has been built. Capturing a plain Ref by value would keep the empty one for
  // good.
  auto settings = std::make_shared<Ref<Object>>();
  // Shows one of the two panels and hides the other, with a click sound. Both captures are by
  // value, so the closure stays valid after this function returns, and each Ref is tested before
  // use in case its object is gone.
  const auto swap = [pause, settings](bool show_settings) {
    ui::cue(play_fx::k_click);
    if (Object* s = settings->get()) s->set_active(show_settings);
    if (Object* p = pause.get()) p->set_active(!show_settings);
  };
  SettingsScreenSetup setup;
  setup.switches = &m.manager;
  setup.on_back = [swap] { swap(false); };
  Object& screen = build_settings_screen(m.engine, *m.panels_root, setup).game_object();
  screen.add_component<CursorRelease>();
  *settings = Ref<Object>(screen);
  ui_button(m.engine, "SettingsButton", card, {0.5f, 0}, {-120, 28}, {230, 84}, "SETTINGS", [swap] { swap(true); },
            ms::k_button);
}

// This card has no dimmed panel of its own, unlike those from card_panel: it shares the results
// container with the deathmatch board. Both the container and this card start inactive, so both
// must be switched on before the card can be seen.
void build_campaign_success(MissionParts& m, Transform& container) {
  InGameGUI& gui = m.gui;
  RectTransform& card = ui_element(m.engine, "CompaignSuccessPanel", container, {0.5f, 0.5f}, {0, 0},
                                   {900, 680});
  add_backing(card.game_object(), ms::k_card);
  card.game_object().add_component<popup_scaling>().speed = 2;
  line(m, "Title", card.transform(), -30, "MISSION ACCOMPLISHED", 52, ms::k_gold, {0.5f, 1}, 0, 860).font_style =
      FontStyle::Bold;
  gui.game_end_enimies_killed_count = Ref<Text>(stat(m, "Kills", card.transform(), -150, "Enemies killed"));
  gui.game_end_head_shoot = Ref<Text>(stat(m, "HeadShots", card.transform(), -220, "Head shots"));
  gui.game_end_total_coins = Ref<Text>(stat(m, "Coins", card.transform(), -290, "Coins earned"));
  float speed = 2.6f;
  // The list is evaluated from left to right, so the buttons are created in reading order, and the
  // falling speed gives HOME 2.6, REPLAY 2.2 and NEXT 1.8. Reordering the entries would change
  // which button arrives first.
  for (Button* b : {&card_button(m, "HomeButton", card.transform(), -250, "HOME", "home_btn_pressed"),
                    &card_button(m, "RestartButton", card.transform(), 0, "REPLAY", "restart_btn_pressed"),
                    &card_button(m, "NextButton", card.transform(), 250, "NEXT", "next_button_pressed", ms::k_accent,
                                 KeyCode::Return)}) {
    // The way on rises into place with the scores, one button after the other (held while
    // a gift panel is up).
    curveMove& slide = b->game_object().add_component<curveMove>();
    slide.quickSlideDistance = {0, -160, 0};
    slide.speed = speed;
    speed -= 0.4f;
  }
  // A video pays the mission's coins once more.
  reward_button(m.engine, "DoubleCoinsButton", card.transform(), {0.5f, 0}, {0, 214}, {520, 70},
                "WATCH A VIDEO: DOUBLE COINS")
      .is_double_coins = true;
  // Rates the game, or, once the player declined, shows the maker's other games.
  ui_button(m.engine, "RateUsButton", card.transform(), {0.5f, 0}, {0, 138}, {300, 64}, "RATE US", {},
            ms::k_button)
      .game_object()
      .add_component<rate_us_check>();
  card.game_object().set_active(false);
  gui.CompaignSuccessPanel = Ref<Object>(card.game_object());
}

/// The two headings of a score-board page, victory and defeat, of which one shows.
void headings(MissionParts& m, Transform& page, Ref<Object>& victory, Ref<Object>& defeat) {
  // Both headings are created in the same place and neither is hidden here. Whoever shows the page
  // must switch one of them off through these Refs, or the two texts overlap.
  Text& win = line(m, "Victory", page, -30, "VICTORY", 56, ms::k_gold);
  Text& lose = line(m, "Defeat", page, -30, "DEFEAT", 56, {0.95f, 0.35f, 0.3f, 1});
  victory = Ref<Object>(win.game_object());
  defeat = Ref<Object>(lose.game_object());
}

// The board has two pages of equal size in one place: the squad's kills first, then both teams
// with their deaths. The second page starts hidden and the first does not, so switching on the
// board shows the squad page, whose CONTINUE button sends "ContinuePressed". The coins line
// belongs to the board itself and therefore stays visible on either page.
void build_tdm_board(MissionParts& m, Transform& container) {
  InGameGUI& gui = m.gui;
  Engine& engine = m.engine;
  RectTransform& board = ui_element(engine, "TdmSuccessPanel", container, {0.5f, 0.5f}, {0, 0}, {1200, 720});
  gui.TdmSuccessPanel = Ref<Object>(board.game_object());

  RectTransform& first = ui_element(engine, "CharShowPanel", board.transform(), {0.5f, 0.5f}, {0, 0},
                                    {1200, 720});
  add_backing(first.game_object(), ms::k_card);
  headings(m, first.transform(), gui.VictoryTextOnCharShowPanel, gui.DefeatTextOnCharShowPanel);
  const char* squad[] = {"You", "Bravo", "Charlie", "Delta"};
  for (int i = 0; i < 4; ++i) {
    // The four slots are centred at -420, -140, 140 and 420. At 240 wide they leave gaps of 40 and
    // span -540 to 540 on the 1200 wide page.
    const float x = -420.0f + 280.0f * static_cast<float>(i);
    RectTransform& slot = ui_element(engine, squad[i], first.transform(), {0.5f, 0.5f}, {x, 20}, {240, 300});
    add_backing(slot.game_object(), i == 0 ? ms::k_accent : ms::k_button, false);
    Text& name = line(m, "Name", slot.transform(), -30, squad[i], 36, ms::k_text, {0.5f, 1}, 0, 220);
    // Slot 0 is the player. Its "You" is an ordinary word and is left open to translation, and its
    // slot has the accent colour.
    if (i > 0) keep_as_written(name);  // call signs are names
    line(m, "Caption", slot.transform(), -120, "kills", 26, ms::k_dim_text, {0.5f, 1}, 0, 220);
    // Entry i belongs to squad[i], with the player at 0, so code that writes the kills must use
    // the same order.
    gui.CharShowTexts[static_cast<size_t>(i)] =
        Ref<Text>(line(m, "Kills", slot.transform(), -180, "0", 64, ms::k_text, {0.5f, 1}, 0, 220));
  }
  card_button(m, "ContinueButton", first.transform(), 0, "CONTINUE", "ContinuePressed", ms::k_accent,
              KeyCode::Return);
  gui.CharShowPanel = Ref<Object>(first.game_object());

  RectTransform& second = ui_element(engine, "VictoryPanelAfterCharShow", board.transform(), {0.5f, 0.5f},
                                     {0, 0}, {1200, 720});
  add_backing(second.game_object(), ms::k_card);
  headings(m, second.transform(), gui.VictoryTextOnVictoryPanelAfterCharShow,
           gui.DefeatTextOnVictoryPanelAfterCharShow);
  const char* enemies[] = {"Viper", "Cobra", "Mamba", "Adder"};
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -300.0f : 300.0f;
    line(m, "Team", second.transform(), -120, side == 0 ? "YOUR TEAM" : "ENEMY TEAM", 34, ms::k_dim_text,
         {0.5f, 1}, x, 500);
    for (int i = 0; i < 4; ++i) {
      // Rows step down by 62: -180, -242, -304 and -366, which keeps them above the deaths line at
      // -440.
      const float y = -180.0f - 62.0f * static_cast<float>(i);
      Text& name = line(m, "Name", second.transform(), y, side == 0 ? squad[i] : enemies[i], 32, ms::k_text,
                        {0.5f, 1}, x - 90, 260);
      if (side == 1 || i > 0) keep_as_written(name);
      // One flat array holds both teams: 0 to 3 are the player's side and 4 to 7 the enemies.
      // Mamba, side 1 and i 2, is entry 6. Names and kills share the same y and sit to the left
      // and right of the column's centre.
      gui.TextsForFillingUp[static_cast<size_t>(side * 4 + i)] =
          Ref<Text>(line(m, "Kills", second.transform(), y, "0", 34, ms::k_gold, {0.5f, 1}, x + 130, 120));
    }
  }
  // The two death counts use x -300 and 300, the centres of the team columns, so each stands under
  // its own team.
  gui.PlayerDeaths = Ref<Text>(line(m, "PlayerDeaths", second.transform(), -440, "0", 44, ms::k_gold,
                                    {0.5f, 1}, -300, 300));
  gui.EnemyDeaths = Ref<Text>(line(m, "EnemyDeaths", second.transform(), -440, "0", 44, ms::k_gold,
                                   {0.5f, 1}, 300, 300));
  card_button(m, "HomeButton", second.transform(), -140, "HOME", "home_btn_pressed");
  card_button(m, "RestartButton", second.transform(), 140, "PLAY AGAIN", "restart_btn_pressed", ms::k_accent,
              KeyCode::Return);
  second.game_object().set_active(false);
  gui.VictoryPanelAfterCharShow = Ref<Object>(second.game_object());

  // The coins earned, over both pages, as the campaign card shows them. In a team-deathmatch
  // mission the board is the success view, so its coins line is the one the results fill.
  Text& coins = stat(m, "Coins", board.transform(), -530, "Coins earned");
  // build_campaign_success has already stored its own coins text in this field, and in deathmatch
  // this replaces it. The campaign card must therefore be built first; the other way round, the
  // results would write to a card that deathmatch does not show.
  if (GameManager::ModeNum != 0) gui.game_end_total_coins = Ref<Text>(coins);
  board.game_object().set_active(false);
}

// Victory and defeat are separate panels. The success container holds the campaign card and the
// deathmatch board, while the failure card has its own panel and its own three number texts, so
// filling one set does not fill the other.
void build_results(MissionParts& m) {
  InGameGUI& gui = m.gui;
  Object& container = ui_panel(m.engine, "LevelSuccessPanel", *m.panels_root, {0, 0, 0, 0.5f});
  container.add_component<CursorRelease>();
  build_campaign_success(m, container.transform());
  build_tdm_board(m, container.transform());
  container.set_active(false);
  gui.level_success_panel = Ref<Object>(container);

  Transform& fail = card_panel(m, "LevelFailPanel", {900, 620}, "MISSION FAILED", &gui.level_fail_panel);
  gui.failed_enemies_killed = Ref<Text>(stat(m, "Kills", fail, -150, "Enemies killed"));
  gui.failed_headshot = Ref<Text>(stat(m, "HeadShots", fail, -220, "Head shots"));
  gui.failed_coins = Ref<Text>(stat(m, "Coins", fail, -290, "Coins (not paid)"));
  card_button(m, "HomeButton", fail, -250, "HOME", "home_btn_pressed");
  card_button(m, "StoreButton", fail, 0, "STORE", "buy_button_pressed");
  card_button(m, "RestartButton", fail, 250, "RETRY", "restart_btn_pressed", ms::k_accent, KeyCode::Return);

  Object& death = ui_panel(m.engine, "DeathEffect", *m.panels_root, {0.55f, 0.0f, 0.0f, 0.45f});
  // The red tint covers the whole screen. As a raycast target it would catch pointer input meant
  // for whatever lies beneath it. The line relies on ui_panel having attached an Image.
  death.get_component<Image>()->raycast_target = false;
  death.set_active(false);
  gui.death_effect = Ref<Object>(death);
  Object& scratch = ui_panel(m.engine, "ScratchPanel", *m.panels_root, {0, 0, 0, 0.2f});
  scratch.set_active(false);
  gui.scrath_panel = Ref<Object>(scratch);
}

void build_prompts(MissionParts& m) {
  InGameGUI& gui = m.gui;
  // A kit refused at high health says why, for a moment, without stopping the fight.
  RectTransform& medic = ui_element(m.engine, "MedicMessagePanel", *m.panels_root, {0.5f, 0.5f},
                                    {0, 160}, {760, 90});
  add_backing(medic.game_object(), ms::k_backing, false);
  RectTransform& medic_text = ui_element(m.engine, "Text", medic.transform(), {0.5f, 0.5f}, {0, 0}, {760, 90});
  add_text(medic_text.game_object(), "Health is still high: kits heal below 75 %", 34, TextAnchor::MiddleCenter,
           ms::k_text);
  medic.game_object().set_active(false);
  // This Ref goes to the items controller and not to the GUI, unlike the other prompts built here.
  m.items.MedicMessagePanel = Ref<Object>(medic.game_object());

  Transform& doubled = card_panel(m, "DoubledPanel", {760, 420}, "COINS DOUBLED", &gui.doubled_panel);
  gui.double_coins_text = Ref<Text>(line(m, "Amount", doubled, -130, "0", 64, ms::k_gold));
  card_button(m, "OkButton", doubled, 0, "OK", "ok_pressed_doubled", ms::k_accent, KeyCode::Return);

  Transform& share = card_panel(m, "ShareUsPanel", {820, 420}, "SHARE THE GAME", &gui.share_us_panel);
  line(m, "Offer", share, -130, "Tell a friend and get 100 coins.", 34);
  card_button(m, "CloseButton", share, -140, "CLOSE", "share_close_btn");
  card_button(m, "ShareButton", share, 140, "SHARE", "share_game", ms::k_accent);

  Transform& added = card_panel(m, "ShareAddedCoins", {700, 380}, "+100 COINS", &gui.share_added_coins);
  line(m, "Thanks", added, -130, "Thanks for sharing!", 34);
  card_button(m, "OkButton", added, 0, "OK", "ok_pressed_share_added_coins", ms::k_accent, KeyCode::Return);

  Transform& like = card_panel(m, "WantToRate", {820, 400}, "ENJOYING THE GAME?", &gui.want_to_rate);
  Button& no = ui_button(m.engine, "NoButton", like, {0.5f, 0}, {-140, 28}, {230, 84}, "NOT REALLY", {},
                         ms::k_button);
  // Both answers go to the same method and differ only in the argument: 0 for no and 1 for yes.
  // card_button takes just an operation name and no argument, so these two buttons are wired by
  // hand.
  no.on_click.add_message_listener(m.manager, "yes_or_no", MessageArg(0));
  Button& yes = ui_button(m.engine, "YesButton", like, {0.5f, 0}, {140, 28}, {230, 84}, "YES!", {},
                          ms::k_accent);
  yes.on_click.add_message_listener(m.manager, "yes_or_no", MessageArg(1));

  Transform& rate = card_panel(m, "RateUsPanel", {820, 400}, "RATE US", &gui.rate_us_panel);
  // card_panel filled gui.rate_us_panel on the line above, which is why it can be dereferenced
  // here. The component sits on the panel, not on the card, and the two buttons below send their
  // messages to that object; it has to be the object passed as the listener.
  Object& prompt = gui.rate_us_panel->add_component<rate_us_panel>().game_object();
  line(m, "Ask", rate, -130, "A good rating keeps the front line going.", 30);
  Button& later = ui_button(m.engine, "LaterButton", rate, {0.5f, 0}, {-140, 28}, {230, 84}, "LATER", {});
  later.on_click.add_message_listener(prompt, "close_ingame_pressed");
  KeyShortcut::add(later, KeyCode::Escape);
  Button& rate_button = ui_button(m.engine, "RateButton", rate, {0.5f, 0}, {140, 28}, {230, 84}, "RATE", {}, ms::k_accent);
  rate_button.on_click.add_message_listener(prompt, "rate_us_ingame_pressed");
  rate_button.on_click.add_listener([] { ui::cue(play_fx::k_click); });

  Transform& reward = card_panel(m, "RewardPanel", {700, 380}, "REWARD", &gui.reward_panel);
  line(m, "Text", reward, -130, "Your reward has been added.", 32);
  card_button(m, "OkButton", reward, 0, "OK", "close_reward_panel", ms::k_accent, KeyCode::Return);
}

/// The ammunition offer a melee attack opens while a video is loaded: a full magazine of the
/// weapon that asked for it, for a video, with the enemies held while it plays.
void build_ammo_offer(MissionParts& m) {
  Ref<Object> panel;
  Transform& card = card_panel(m, "GetAmmoPanel", {820, 420}, "OUT OF AMMO", &panel);
  line(m, "Offer", card, -130, "Watch a video for a full magazine.", 34);
  // The reward component on this button holds everything the offer needs: the panel to close, the
  // weapon holder and the wave system. The flag marks it as the ammunition offer, in contrast to
  // the double-coins button built from the same helper.
  reward_video_interface& watch = reward_button(m.engine, "WatchButton", card, {0.5f, 0}, {150, 28}, {300, 84},
                                                "WATCH VIDEO");
  watch.IsGetAmmoButton = true;
  watch.PanelToOffAfterAd_GetAmmo = panel;
  watch.PlayerWeaponComponent = Ref<WeaponHolder>(m.fps.weapons());
  watch.WaveSystem = Ref<EnemyWaveSystem>(m.waves);
  KeyShortcut::add(*watch.game_object().get_component<Button>(), KeyCode::Return);
  Button& no = ui_button(m.engine, "NoButton", card, {0.5f, 0}, {-150, 28}, {260, 84}, "NO THANKS", {},
                         ms::k_button);
  // Declining is sent to the watch button's object and not to the manager, because that is where
  // the Ref to this panel was stored.
  no.on_click.add_message_listener(watch.game_object(), "OffPanelIfAdGetAmmoNotAvailable");
  KeyShortcut::add(no, KeyCode::Escape);
  // The player may have no weapon holder, so the pointer is tested before use. The holder gets the
  // same panel Ref as the watch button: one side can open the offer and the other close it. The
  // tagged ads object is looked up once, here, so it should exist by the time the panels are
  // built.
  if (WeaponHolder* holder = m.fps.weapons()) {
    holder->PanelForGetAmmo = panel;
    holder->ads_obj = Ref<Object>(m.engine.find_with_tag("ads_obj"));
  }
}

/// The team-deathmatch loadout chooser: loadout n arms weapon n + 1.
void build_loadouts(MissionParts& m) {
  std::vector<LoadoutCard> cards;
  // There is one card for each entry in gui.WeaponButtons, so that array has to have its size
  // before this runs. A card's position in the vector is its loadout number, so no index may be
  // skipped, even when a weapon is absent.
  for (int n = 0; n < static_cast<int>(m.gui.WeaponButtons.size()); ++n) {
    const LoadoutWeapons weapons = loadout_weapons(m.data.weapons, n);
    LoadoutCard card{weapons.main_name(), weapons.main_name(), {}};
    // A loadout without a main weapon gets no handling line, and one without a sidearm gets the
    // general sentence. Each card therefore has one or two lines and is never empty.
    if (weapons.main) card.lines.push_back(weapon_handling(*weapons.main));
    card.lines.push_back(weapons.sidearm ? TranslatedText{"Sidearm: {0} (key 1)", {weapons.sidearm->name}}
                                         : TranslatedText{"the sidearm of every loadout (key 1)", {}});
    cards.push_back(std::move(card));
  }
  LoadoutPanelWidget loadouts = build_loadout_panel(m.engine, *m.panels_root, cards, &m.gui, m.fps.weapons());
  loadouts.panel.add_component<CursorRelease>();
  m.starter.LoadOutPanel = Ref<Object>(loadouts.panel);
}

/// The item store, opened by the consumable buttons with none left and from the failed panel.
store_selection& build_store(MissionParts& m) {
  // The store comes as two panels, the shop and the "not enough" notice, and each needs its own
  // CursorRelease because they are shown separately. The selection is returned because its loading
  // panel does not exist yet; build_mission_panels sets it afterwards.
  StorePanel store = build_store_panel(m.engine, *m.panels_root, m.data.store);
  store.panel->add_component<CursorRelease>();
  store.not_enough_panel->add_component<CursorRelease>();
  m.gui.store_panel = Ref<Object>(*store.panel);
  m.gui.not_enough_panel = Ref<Object>(*store.not_enough_panel);
  m.gui.ingame_penel = m.gui.GamePlayCanvas;   // where the store opened from the HUD returns
  return *store.selection;
}

}  // namespace

// The order here is also the stacking order. The store is built after the results, so it lies over
// the failure panel that can open it. Add new panels before the loading screen.
void build_mission_panels(MissionParts& m) {
  build_start_panel(m);
  build_pause_panel(m);
  build_loadouts(m);
  build_results(m);
  build_prompts(m);
  build_ammo_offer(m);
  store_selection& store = build_store(m);
  // Last on the panels canvas, so the loading screen covers everything.
  Object& loading = build_loading_panel(m.engine, *m.panels_root);
  // The GUI and the store share a single loading screen. Leaving out the second assignment would
  // leave the store's own loading Ref unset by this code.
  m.gui.loading_obj = Ref<Object>(loading);
  store.loading_panel = Ref<Object>(loading);
}

}  // namespace ih
