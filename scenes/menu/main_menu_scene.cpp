/*
 * Builds the main menu scene: a live backdrop, the canvas, and the menu's panels, each made by its
 * own function and recorded in the main_menu_1 controller. Buttons mostly send that controller a
 * named message; a few switch panels directly through its references. Panels are built switched
 * off, and none is switched on during the build, so showing the first one is left to the
 * controller. The order in build_main_menu matters, because later builders copy panel references
 * that earlier ones stored. Without game data the menu still builds, with a plain sky, an empty
 * store and no armory.
 */
#include "scenes/menu/main_menu_scene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/armory/armory_panel_builder.h"
#include "game/armory/weapon_selection.h"
#include "game/audio/play_fx.h"
#include "game/data/game_catalogs.h"
#include "game/effects/scrollImage.h"
#include "game/kit/map_builder.h"
#include "game/ui/interface_cue.h"
#include "game/menus/level_pages_builder.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/menus/language_list.h"
#include "game/menus/main_menu_1.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/game_data.h"
#include "game/settings/settings_screen.h"
#include "game/settings/settings_screen_builder.h"
#include "game/state/pref_keys.h"
#include "game/ads/reward_button.h"
#include "game/ads/reward_video_interface.h"
#include "game/store/reward_coins.h"
#include "game/store/show_values.h"
#include "game/store/store_panel_builder.h"
#include "game/store/store_selection.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/menu_navigator.h"
#include "game/ui/ui_builders.h"
#include "scenes/common/house_ads.h"
#include "scenes/common/loading_panel.h"
#include "scenes/common/scene_audio.h"
#include "scenes/menu/menu_backdrop_camera.h"
#include "scenes/menu/menu_backdrop_decorations.h"
#include "scenes/menu/menu_style.h"
#include "scenes/menu/soldier_preview.h"
#include "scenes/common/language_texts.h"
#include "game/menus/popup_scaling.h"
#include "game/menus/rate_us_check.h"
#include "game/menus/slide_in.h"

namespace ih {

namespace ms = menu_style;

namespace {

/// What the panel builders share: the engine, the menu's object (buttons message it) and
/// the object the menu's panels hang under.
struct MenuBuild {
  // These are references to objects the engine holds, but the struct itself is a local of
  // build_main_menu. Click handlers run long after it is gone, so they capture the controller or
  // the menu object, not this struct.
  Engine& engine;
  Object& menu;
  main_menu_1& controller;
  Transform& panels;
};

/// The "Click" cue a scene-bound panel switch sounds, like the menu's own handlers.
void click_cue() { send_interface_cue(play_fx::k_click); }

// Paints a plain rectangle that ignores the pointer, so it never takes a click meant for something
// behind it.
Image& flat(Object& o, Color color) {
  Image& image = o.add_component<Image>();
  image.sprite = Sprite::make_shape(SpriteShape::Rect, {100, 100}, o.name());
  image.color = color;
  image.raycast_target = false;
  return image;
}

Text& label(MenuBuild& b, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position,
            Vec2 size, const std::string& text, int font_size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  RectTransform& rt = ui_element(b.engine, name, parent, anchor, position, size);
  return add_text(rt.game_object(), text, font_size, alignment, color);
}

/// A button bound to one of the menu's operations, with its argument.
Button& menu_button(MenuBuild& b, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position,
                    Vec2 size, const std::string& text, const char* operation, MessageArg arg = {},
                    Color color = ms::k_button) {
  // The callback is left empty because the click travels as a message instead. The operation is
  // matched by name at run time, so its text must equal the handler's name exactly, odd spellings
  // included; the compiler will not notice a mismatch.
  Button& button = ui_button(b.engine, name, parent, anchor, position, size, text, {}, color);
  button.on_click.add_message_listener(b.menu, operation, std::move(arg));
  return button;
}


/// A full-screen panel of the menu, off until the menu shows it.
Object& panel(MenuBuild& b, const std::string& name, Color dim = ms::k_dim) {
  Object& p = ui_panel(b.engine, name, b.panels, dim);
  p.set_active(false);
  return p;
}

/// How a card comes on screen each time its panel shows.
enum class Entrance { SlideUp, Pop };

/// A centred card on `parent` with a gold title; returns the card.
Transform& card(MenuBuild& b, Transform& parent, Vec2 size, const std::string& title,
                Entrance entrance = Entrance::SlideUp) {
  // The animation goes on the card and not on the panel, so the dim backdrop stays still while the
  // card moves. The slide starts 260 units below the resting place.
  RectTransform& c = ui_element(b.engine, "Card", parent, {0.5f, 0.5f}, {0, 0}, size);
  add_backing(c.game_object(), ms::k_card);
  if (entrance == Entrance::SlideUp) {
    CurveMoveNew& slide = c.game_object().add_component<CurveMoveNew>();
    slide.quickSlideDistance = {0, -260, 0};
    slide.speed = 3;
  } else {
    c.game_object().add_component<popup_scaling>().speed = 3;
  }
  if (!title.empty()) {
    // The title leaves 20 units free on each side: a card 900 wide gets a title 860 wide.
    label(b, "Title", c.transform(), {0.5f, 1}, {0, -24}, {size.x - 40, 72}, title, 50, ms::k_gold)
        .font_style = FontStyle::Bold;
  }
  return c.transform();
}

// build_home also uses this width to space the chips, so changing it moves the row along with it.
constexpr float k_chip_width = 290;

/// A coin, medical kit or air strike count with its caption, as the store's labels show it.
void count_chip(MenuBuild& b, const std::string& name, Transform& parent, Vec2 position,
                const std::string& caption, value_type type, Color dot) {
  RectTransform& chip = ui_element(b.engine, name, parent, {1, 1}, position, {k_chip_width, 72});
  add_backing(chip.game_object(), ms::k_shade, false);
  RectTransform& icon = ui_element(b.engine, "Icon", chip.transform(), {0, 0.5f}, {16, 0}, {40, 40});
  Image& icon_image = icon.game_object().add_component<Image>();
  icon_image.sprite = Sprite::make_shape(SpriteShape::Circle, {40, 40}, "CountIcon");
  icon_image.color = dot;
  icon_image.raycast_target = false;
  label(b, "Caption", chip.transform(), {0, 0.5f}, {66, 0}, {170, 60}, caption, 22, ms::k_dim_text,
        TextAnchor::MiddleLeft)
      .wrap = false;
  // The "0" is only a first text; show_values gets a reference to this label and the kind of count
  // to show.
  Text& value = label(b, "Value", chip.transform(), {1, 0.5f}, {-18, 0}, {90, 60}, "0", 32, ms::k_text,
                      TextAnchor::MiddleRight);
  show_values& shown = value.game_object().add_component<show_values>();
  shown.type = type;
  shown.text = Ref<Text>(value);
}

// ---- The backdrop ------------------------------------------------------------------------

void build_backdrop(Engine& engine) {
  // The camera object exists before the sound is added, because add_scene_audio puts the interface
  // sounds on it. The catalogues are looked up with a call that may give null, which leads to the
  // plain sky below.
  Object& camera_object = engine.create_object("MainCamera");
  camera_object.set_tag(k_main_camera_tag);
  Camera& camera = camera_object.add_component<Camera>();
  camera.field_of_view = 50;
  MenuBackdropCamera& drift = camera_object.add_component<MenuBackdropCamera>();

  const GameCatalogs* data = engine.find_service<GameCatalogs>();
  if (data && data->loaded() && !data->environments.maps().empty()) {
    // The first battlefield stands behind the menu, without its barrels, and a little alive.
    const MapSpec& map = data->environments.maps().front();
    const BuiltMap built = MapBuilder::build(engine, map, nullptr, false);
    build_backdrop_decorations(engine, map, built.root->transform());
    // The circle follows the map's shorter side but never drops below 12. A 60 by 80 map gives 60
    // * 0.42 = 25.2 and a height of about 9.6; a 24 by 30 map would give 10.08, so it gets 12 and
    // a height of 4.56.
    drift.radius = std::max(12.0f, std::min(map.size.x, map.size.y) * 0.42f);
    drift.height = drift.radius * 0.38f;
  } else {
    // Without the game data the menu still works, over a plain night sky.
    camera.clear_flags = CameraClearFlags::SolidColor;
    camera.background_color = {0.06f, 0.08f, 0.12f, 1};
  }
  // Called once radius and height are settled, so the camera is placed with the final values. In
  // the plain sky case the component's own defaults apply.
  drift.place();
  add_scene_audio(engine, camera_object, SceneMusic::Menu);
}

// ---- Panels ------------------------------------------------------------------------------

/// Shares the armory's row: the upgrade panel for the equipped weapon, on the way to the armory.
void build_upgrades_button(MenuBuild& b, Transform& home) {
  // Found by object name, so the button column must already exist and its entry must keep the name
  // "Armory".
  Transform* found = home.find("Armory");
  if (!found) return;
  Object* armory = &found->game_object();
  RectTransform& armory_rt = RectTransform::of(*armory);
  constexpr float k_upgrades_width = 232;
  constexpr float k_gap = 12;
  // The armory button gives up 232 + 12 = 244 units. If it were 600 wide it would keep 356, and
  // 356 + 12 + 232 fills the old width again, so the row still lines up with the rest of the
  // column.
  armory_rt.size_delta.x = ms::k_menu_button.x - k_upgrades_width - k_gap;
  if (Transform* text = armory->transform().find("Label")) {
    // The label has its own width; without this the text would stay centred on the old, wider
    // button.
    RectTransform::of(text->game_object()).size_delta.x = armory_rt.size_delta.x;
  }
  main_menu_1& menu = b.controller;
  // Positions are measured from the button's left edge, so adding its width and the gap gives the
  // left edge of the new button.
  const Vec2 at = armory_rt.anchored_position + Vec2(armory_rt.size_delta.x + k_gap, 0);
  ui_button(b.engine, "Upgrades", home, {0, 1}, at, {k_upgrades_width, ms::k_menu_button.y}, "UPGRADES",
            [&menu] {
              // The panels are read from the controller at click time. They cannot be captured
              // when the button is made, since the armory is built well after home.
              click_cue();
              Object* upgrades = menu.Weapon_Upgrade_panel.get();
              if (!upgrades) return;  // a menu without the weapon catalogue has no upgrades
              // The panel opens on the equipped weapon (its displays count from 0) and goes on
              // to the armory, whose back then returns home.
              GameManager::weapon_upgrade_no = game_data::Instance(menu.game_object().engine()).ist_weapon_no() - 1;
              // This flag goes on the armory's selection before any panel is switched, so it is
              // already set when the armory opens.
              if (Object* o = menu.Weapon_Selection.get()) {
                if (auto* selection = o->get_component<weapon_selection>()) selection->coming_from_main_menu = true;
              }
              // Home goes off before the upgrade panel comes on, so the two are not shown
              // together.
              if (Object* o = menu.main_menu_panel.get()) o->set_active(false);
              upgrades->set_active(true);
            },
            ms::k_button);
}

void build_home(MenuBuild& b) {
  Object& home = ui_panel(b.engine, "MainPanel", b.panels, {0, 0, 0, 0});
  // The panel's image is fully transparent but covers the whole screen, and would otherwise catch
  // clicks without being seen.
  home.get_component<Image>()->raycast_target = false;
  home.set_active(false);
  // Stored early because the store and the armory later copy this reference from the controller.
  b.controller.main_menu_panel = Ref<Object>(home);
  Transform& root = home.transform();

  // A dark strip behind the title and the buttons keeps them readable over a bright map.
  RectTransform& strip = ui_element(b.engine, "Shade", root, {0, 0.5f}, {0, 0}, {800, 1080});
  // The anchors now span the parent's full height, so a size_delta.y of 0 means exactly as tall as
  // the parent. The 1080 given above no longer counts, and the strip fits any screen height.
  strip.anchor_min = {0, 0};
  strip.anchor_max = {0, 1};
  strip.size_delta = {800, 0};
  flat(strip.game_object(), ms::k_shade);

  Text& title = label(b, "Title", root, {0, 1}, {70, -60}, {1100, 110}, "IRONHOLLOW FRONT", 70, ms::k_gold,
                      TextAnchor::MiddleLeft);
  title.font_style = FontStyle::Bold;
  title.wrap = false;
  // The game's name is not to be replaced when the labels are translated.
  keep_as_written(title);
  label(b, "Subtitle", root, {0, 1}, {76, -160}, {700, 50}, "HOLD THE LINE", 32, ms::k_dim_text,
        TextAnchor::MiddleLeft);
  // A hazard stripe under the title that runs slowly along, like tape on a barrier.
  RectTransform& stripe = ui_element(b.engine, "Stripe", root, {0, 1}, {78, -218}, {600, 10});
  RawImage& tape = stripe.game_object().add_component<RawImage>();
  tape.texture = "hazard";
  tape.color = {ms::k_gold.r, ms::k_gold.g, ms::k_gold.b, 0.55f};
  tape.raycast_target = false;
  stripe.game_object().add_component<scrollImage>().scrollSpeed = 0.02f;

  // One row of a button table. KeyCode::None means the button has no shortcut, and an empty arg
  // sends the message without a value.
  struct Entry {
    const char* name;
    const char* text;
    const char* operation;
    MessageArg arg;
    Color color;
    KeyCode key;
  };
  // The order here is the order on screen, from top to bottom. Return and Escape are each used
  // once, so no two buttons on this panel compete for a key.
  const Entry entries[] = {
      {"Play", "PLAY", "play_btn_presssed", {}, ms::k_accent, KeyCode::Return},
      {"TeamDeathmatch", "TEAM DEATHMATCH", "ModeSelected", MessageArg(1), ms::k_button, KeyCode::None},
      {"Armory", "ARMORY", "open_weapon_from_menu", {}, ms::k_button, KeyCode::None},
      {"Store", "STORE", "store_open", MessageArg(0), ms::k_button, KeyCode::None},
      {"Settings", "SETTINGS", "setting_btn_pressed", {}, ms::k_button, KeyCode::None},
      {"Language", "LANGUAGE", "language_change", {}, ms::k_button, KeyCode::None},
      {"Exit", "EXIT", "exit", {}, ms::k_quiet_button, KeyCode::Escape},
  };
  float y = -250;
  float speed = 3.2f;
  for (const Entry& e : entries) {
    Button& button = menu_button(b, e.name, root, {0, 1}, {76, y}, ms::k_menu_button, e.text, e.operation,
                                 e.arg, e.color);
    if (e.key != KeyCode::None) KeyShortcut::add(button, e.key);
    // The column slides in from the left each time home shows, the lower buttons a little later.
    CurveMoveNew& slide = button.game_object().add_component<CurveMoveNew>();
    slide.quickSlideDistance = {-700, 0, 0};
    slide.speed = speed;
    // A lower speed makes a button arrive later. Over seven entries it falls from 3.2 to 1.88,
    // while y goes from -250 to -910. A longer table needs a look at both, since neither is
    // limited here.
    speed -= 0.22f;
    y -= 110;
  }
  // Runs after the loop because it looks up the armory button the loop has just made.
  build_upgrades_button(b, root);

  // These run from right to left along the bottom edge, so Share ends up in the corner. The key
  // field is not read for this row.
  const Entry small[] = {
      {"Share", "SHARE", "share_game", {}, ms::k_quiet_button, KeyCode::None},
      {"Privacy", "PRIVACY", "privacy_btn", {}, ms::k_quiet_button, KeyCode::None},
      {"MoreGames", "MORE GAMES", "more_game_pressed", {}, ms::k_quiet_button, KeyCode::None},
      {"RateUs", "RATE US", "rate_us_btn_pressed", {}, ms::k_quiet_button, KeyCode::None},
  };
  float x = -40;
  for (const Entry& e : small) {
    Button& button = menu_button(b, e.name, root, {1, 0}, {x, 36}, {230, 70}, e.text, e.operation, e.arg, e.color);
    // Once the player declined to rate, this one offers the maker's other games.
    if (std::string(e.name) == "RateUs") button.game_object().add_component<rate_us_check>();
    // A button is 230 wide, so a step of 250 leaves a gap of 20: the right edges fall at -40,
    // -290, -540 and -790.
    x -= 250;
  }

  count_chip(b, "Coins", root, {-40, -36}, "COINS", value_type::coins, ms::k_gold);
  // The chips hang from their right edges. Coins covers -40 to -330, so the kits start at -60 -
  // 290 = -350, and the air strikes at -80 - 580 = -660, with 20 units between neighbours.
  count_chip(b, "MedKits", root, {-60 - k_chip_width, -36}, "MED KITS", value_type::medic, {0.85f, 0.25f, 0.25f, 1});
  count_chip(b, "AirStrikes", root, {-80 - 2 * k_chip_width, -36}, "AIR STRIKES", value_type::airstrike,
             {0.35f, 0.62f, 0.95f, 1});

  // The next mission, hidden as soon as Play is pressed.
  RectTransform& reward = ui_element(b.engine, "LevelReward", root, {1, 0.5f}, {-60, 40}, {560, 300});
  add_backing(reward.game_object(), ms::k_card, false);
  // A stored value of 0 still shows mission 1. The number is read once, while the menu is built,
  // and nothing here updates the label afterwards.
  const int next_mission = std::max(1, static_cast<int>(Prefs::get(keys::levels_unlocked)));
  label(b, "Caption", reward.transform(), {0.5f, 1}, {0, -24}, {520, 50}, "NEXT MISSION", 30, ms::k_dim_text);
  label(b, "Number", reward.transform(), {0.5f, 0.5f}, {0, 10}, {520, 120}, std::to_string(next_mission), 96,
        ms::k_gold)
      .font_style = FontStyle::Bold;
  label(b, "Hint", reward.transform(), {0.5f, 0}, {0, 22}, {520, 60},
        "Win it to earn coins and open the next one", 24, ms::k_text);
  b.controller.LevelReward = Ref<Object>(reward.game_object());
}

/// The language stepper of the settings' display tab: "<", the current language, ">".
void build_language_row(MenuBuild& b, Transform& page, float y) {
  // Stepping through the languages shows each one at once on the settings screen.
  main_menu_1& menu = b.controller;
  // Used by both arrows, and added after the arrow's own message listener. It counts on that
  // message having already moved lang_int to the new language, so the two listeners must stay in
  // this order.
  auto apply_shown_language = [&menu] {
    Prefs::set(keys::language_selected, GameManager1::lang_int);
    // The text manager may not exist, in which case only the preference is stored.
    if (Language_Changer_Manager* texts = Language_Changer_Manager::Instance()) texts->language_has_been_changed();
    if (Object* settings = menu.setting_menu_panel.get()) {
      // Switching the screen off and straight on again makes it go through its showing steps once
      // more, so it comes up in the new language without the player leaving it.
      settings->set_active(false);
      settings->set_active(true);
    }
  };
  // Rows hang from their top edge; `y` is the row's centre.
  menu_button(b, "PrevLanguage", page, {0.5f, 1}, {-135, y + 34}, {90, 68}, "<", "prev_language__btn_click")
      .on_click.add_listener(apply_shown_language);
  menu_button(b, "NextLanguage", page, {0.5f, 1}, {475, y + 34}, {90, 68}, ">", "next_language_btn_click")
      .on_click.add_listener(apply_shown_language);
  // The box covers -78 to 418, the left arrow ends at -90 and the right one starts at 430, so
  // there are 12 units free on either side. All three are 68 high, and adding 34 to y turns the
  // row's centre into its top edge.
  RectTransform& shown = ui_element(b.engine, "LanguageShown", page, {0.5f, 1}, {170, y + 34}, {496, 68});
  add_backing(shown.game_object(), ms::k_shade, false);
  // One label per language index; the menu shows only the current one.
  b.controller.language_btns.assign(1, Ref<Object>());
  for (int i = 1; i <= main_menu_1::k_language_count; ++i) {
    const LanguageEntry& lang = k_languages[static_cast<size_t>(i)];
    RectTransform& entry = ui_element(b.engine, std::string("Lang") + std::to_string(i), shown.transform(),
                                      {0.5f, 0.5f}, {0, 0}, {496, 68});
    RectTransform& badge = ui_element(b.engine, "Badge", entry.transform(), {0, 0.5f}, {14, 0}, {90, 48});
    add_backing(badge.game_object(), ms::k_accent, false);
    Text& code = label(b, "Code", badge.transform(), {0.5f, 0.5f}, {0, 0}, {90, 48}, lang.code, 26, ms::k_text);
    code.font_style = FontStyle::Bold;
    keep_as_written(code);
    keep_as_written(label(b, "Name", entry.transform(), {0, 0.5f}, {124, 0}, {350, 64}, lang.name, 28, ms::k_text,
                          TextAnchor::MiddleLeft));
    // All the labels lie on top of each other in the same box, so each starts off; otherwise they
    // would be drawn over one another.
    entry.game_object().set_active(false);
    b.controller.language_btns.emplace_back(entry.game_object());
  }
}

void build_settings(MenuBuild& b) {
  SettingsScreenSetup setup;
  // The settings screen gets the menu's object here, the same one the buttons send their messages
  // to.
  setup.switches = &b.menu;
  Object& menu = b.menu;
  // Captures the menu object and not the builder struct, because the player presses Back long
  // after the build is over.
  setup.on_back = [&menu] { send_message(&menu, main_menu_1::k_back_of_setting_pressed); };
  // This one does capture the builder struct, so it may only be called while the menu is being
  // built. It must not be kept for later.
  setup.language_row = [&b](Transform& page, float y) { build_language_row(b, page, y); };
  setup.dim = ms::k_dim;
  SettingsScreen& screen = build_settings_screen(b.engine, b.panels, setup);
  b.controller.setting_menu_panel = Ref<Object>(screen.game_object());
}

void build_languages(MenuBuild& b) {
  Object& p = panel(b, "LanguagesPanel");
  b.controller.languages_panel = Ref<Object>(p);
  Transform& c = card(b, p.transform(), {1560, 900}, "LANGUAGE");
  constexpr int k_columns = 6;
  for (int i = 1; i <= main_menu_1::k_language_count; ++i) {
    const int col = (i - 1) % k_columns;
    const int row = (i - 1) / k_columns;
    // Fills rows of six from the left. Language 8 gives column 1 and row 1, so it sits at -625 +
    // 250 = -375 and -120 - 105 = -225. The columns run from -625 to 625, evenly about the card's
    // middle.
    const Vec2 at{-625.0f + 250.0f * static_cast<float>(col), -120.0f - 105.0f * static_cast<float>(row)};
    // Each button sends two messages with the same number: this one first, then
    // language_selection_panel, which is added below.
    Button& button = menu_button(b, std::string("Language") + std::to_string(i), c, {0.5f, 1}, at, {230, 86},
                                 k_languages[static_cast<size_t>(i)].name, "language_has_been_changed",
                                 MessageArg(i));
    // Each language is named in its own script, whatever language is shown.
    if (Transform* name = button.transform().find("Label")) keep_as_written(*name->game_object().get_component<Text>());
    // The same number picks the texts the labels are translated into.
    button.on_click.add_message_listener(b.menu, "language_selection_panel", MessageArg(i));
  }
  // Back keeps the language as it is.
  main_menu_1& menu = b.controller;
  // Goes through the same handler as choosing a language, but passes the one already set. lang_int
  // is read at the click, so it is the current value and not the one from build time.
  KeyShortcut::add(ui_button(b.engine, "Back", c, {0.5f, 0}, {0, 30}, ms::k_card_button, "BACK",
                             [&menu] { menu.language_has_been_changed(GameManager1::lang_int); }, ms::k_button),
                   KeyCode::Escape);
}

void build_level_selection(MenuBuild& b) {
  Object& p = panel(b, "LevelSelectionPanel", {0.02f, 0.03f, 0.05f, 0.7f});
  b.controller.level_selection_panel = Ref<Object>(p);
  Transform& root = p.transform();
  label(b, "Title", root, {0.5f, 1}, {0, -40}, {1200, 90}, "CHOOSE YOUR BATTLE", 60, ms::k_gold).font_style =
      FontStyle::Bold;

  // The button's own text is empty because it carries two labels instead, a heading and a line
  // below it. The argument tells the modes apart: 0 for the campaign, 1 for team deathmatch, the
  // same number the home button sends.
  Button& campaign = menu_button(b, "Campaign", root, {0, 0.5f}, {60, 200}, {480, 150}, "", "ModeSelected",
                                 MessageArg(0), ms::k_accent);
  label(b, "Heading", campaign.transform(), {0.5f, 1}, {0, -18}, {440, 60}, "CAMPAIGN", 44, ms::k_text)
      .font_style = FontStyle::Bold;
  label(b, "Line", campaign.transform(), {0.5f, 0}, {0, 20}, {440, 50}, "Continue at your newest mission", 24,
        ms::k_text);
  KeyShortcut::add(campaign, KeyCode::Return);

  Button& tdm = menu_button(b, "TeamDeathmatch", root, {0, 0.5f}, {60, 20}, {480, 150}, "", "ModeSelected",
                            MessageArg(1));
  label(b, "Heading", tdm.transform(), {0.5f, 1}, {0, -18}, {440, 60}, "TEAM DEATHMATCH", 38, ms::k_text)
      .font_style = FontStyle::Bold;
  label(b, "Line", tdm.transform(), {0.5f, 0}, {0, 20}, {440, 50}, "Four against four, first to 40", 24,
        ms::k_dim_text);

  main_menu_1& menu = b.controller;
  // The map panel is built after this one, so the handler asks the controller for it at the click.
  // Each panel is checked, as a reference may hold nothing.
  ui_button(b.engine, "ChooseMap", root, {0, 0.5f}, {60, -140}, {480, 100}, "CHOOSE MAP",
            [&menu] {
              click_cue();
              if (Object* o = menu.level_selection_panel.get()) o->set_active(false);
              if (Object* o = menu.MapSelection.get()) o->set_active(true);
            },
            ms::k_button);

  // The page widget lays itself out for a wide area: the whole right of the panel.
  RectTransform& pages = ui_element(b.engine, "LevelPages", root, {1, 0.5f}, {-30, -70}, {1260, 860});
  add_backing(pages.game_object(), ms::k_card, false);
  build_level_pages(b.engine, pages.transform(), Ref<Object>(b.menu));

  // A video opens five more missions.
  reward_video_interface& unlock = reward_button(b.engine, "VideoUnlockLevels", root, {0, 0.5f}, {60, -260},
                                                 {480, 90}, "VIDEO: 5 MORE MISSIONS");
  // Selects what this button's video gives. The reward card it should open does not exist yet;
  // build_main_menu sets it once the prompts are built.
  unlock.IsUnlockLevels = true;
  unlock.LevelSelection = menu.level_selection_panel;

  KeyShortcut::add(menu_button(b, "Back", root, {0, 0}, {60, 40}, ms::k_card_button, "BACK",
                               "back_of_level_selection_pressed"),
                   KeyCode::Escape);
}

void build_map_selection(MenuBuild& b) {
  Object& p = panel(b, "MapSelection");
  b.controller.MapSelection = Ref<Object>(p);
  Transform& c = card(b, p.transform(), {1300, 620}, "CHOOSE MAP");
  const GameCatalogs* data = b.engine.find_service<GameCatalogs>();
  if (data && data->loaded()) {
    const auto& maps = data->environments.maps();
    const int n = static_cast<int>(maps.size());
    for (int i = 0; i < n; ++i) {
      const MapSpec& map = maps[static_cast<size_t>(i)];
      // Centres the row whatever the number of maps: three give -300, 0 and 300, four give -450 to
      // 450 in steps of 300. With buttons 280 wide, four take up 1180 of the card's 1300; a fifth
      // would need 1480 and stick out.
      const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 300.0f;
      // The message carries the map's own number and not its place in the list, so reordering the
      // catalogue does not change which map a button picks.
      Button& choice = menu_button(b, "Map" + std::to_string(map.number), c, {0.5f, 0.5f}, {x, 20}, {280, 200},
                                   map.name, "MapSelected", MessageArg(map.number));
      if (Transform* name = choice.transform().find("Label")) keep_as_written(*name->game_object().get_component<Text>());
    }
  } else {
    // The panel and its Back button exist even without data, so Choose Map still leads somewhere
    // the player can return from.
    label(b, "NoMaps", c, {0.5f, 0.5f}, {0, 20}, {1000, 80}, "No maps are loaded", 34, ms::k_dim_text);
  }
  KeyShortcut::add(menu_button(b, "Back", c, {0.5f, 0}, {0, 30}, ms::k_card_button, "BACK",
                               "back_of_Map_selection_pressed"),
                   KeyCode::Escape);
}

void build_prompts(MenuBuild& b) {
  Object& question = panel(b, "WantToRate");
  b.controller.want_to_rate = Ref<Object>(question);
  Transform& q = card(b, question.transform(), {940, 460}, "ENJOYING THE FIGHT?", Entrance::Pop);
  label(b, "Question", q, {0.5f, 0.5f}, {0, 30}, {860, 120}, "Would you rate Ironhollow Front in the store?", 34,
        ms::k_text);
  // Yes and No share one operation and differ only in the argument, 1 or 0.
  KeyShortcut::add(menu_button(b, "Yes", q, {0.5f, 0}, {-300, 34}, ms::k_card_button, "YES", "yes_or_no",
                               MessageArg(1), ms::k_accent),
                   KeyCode::Return);
  menu_button(b, "No", q, {0.5f, 0}, {0, 34}, ms::k_card_button, "NO", "yes_or_no", MessageArg(0));
  // Escape leaves the question unanswered; only its answers rate or quit.
  KeyShortcut::add(menu_button(b, "Back", q, {0.5f, 0}, {300, 34}, ms::k_card_button, "BACK",
                               "close_exit_question", {}, ms::k_quiet_button),
                   KeyCode::Escape);

  Object& rate = panel(b, "RateUsPanel");
  b.controller.rate_us_panel = Ref<Object>(rate);
  Transform& r = card(b, rate.transform(), {1160, 480}, "RATE US", Entrance::Pop);
  // This component sits on the panel's own object, so Rate Now and Quit send their messages there
  // and not to the menu. Both sound the click themselves, as ui_button is given the cue as its
  // callback.
  rate_us_panel& prompt = rate.add_component<rate_us_panel>();
  label(b, "Line", r, {0.5f, 0.5f}, {0, 40}, {1000, 100}, "A few stars help a small team keep the front alive.",
        32, ms::k_text);
  Button& rate_now = ui_button(b.engine, "RateNow", r, {0.5f, 0}, {-420, 34}, {250, 86}, "RATE NOW", click_cue,
                               ms::k_accent);
  rate_now.on_click.add_message_listener(rate, "rate_us_pressed");
  menu_button(b, "Share", r, {0.5f, 0}, {-140, 34}, {250, 86}, "SHARE", "share_game");
  // The prompt is the last step of leaving: closing it ends the game.
  ui_button(b.engine, "Quit", r, {0.5f, 0}, {140, 34}, {250, 86}, "QUIT", click_cue, ms::k_danger)
      .on_click.add_message_listener(prompt.game_object(), "close_main_menu_pressed");
  main_menu_1& menu = b.controller;
  // Unlike Quit, this sends the prompt no message. It only hides the panel and brings home back,
  // so the game goes on.
  KeyShortcut::add(ui_button(b.engine, "Later", r, {0.5f, 0}, {420, 34}, {250, 86}, "LATER",
                             [&menu] {
                               click_cue();
                               if (Object* o = menu.rate_us_panel.get()) o->set_active(false);
                               if (Object* o = menu.main_menu_panel.get()) o->set_active(true);
                             },
                             ms::k_button),
                   KeyCode::Escape);

  // One card serves several rewards: the video buttons on the level panel and in the armory are
  // pointed at it later, so it must be built before either is linked.
  Object& reward = panel(b, "RewardPanel");
  b.controller.reward_panel = Ref<Object>(reward);
  Transform& w = card(b, reward.transform(), {900, 460}, "REWARD", Entrance::Pop);
  label(b, "Line", w, {0.5f, 0.5f}, {0, 30}, {820, 100}, "Your reward has been added to your stock.", 32,
        ms::k_text);
  KeyShortcut::add(menu_button(b, "Ok", w, {0.5f, 0}, {0, 34}, ms::k_card_button, "OK", "close_reward_panel",
                               {}, ms::k_accent),
                   KeyCode::Return);
}

StorePanel build_store(MenuBuild& b) {
  const GameCatalogs* data = b.engine.find_service<GameCatalogs>();
  // An empty catalogue stands in when the data is absent, so the store panel always exists and the
  // code that links to it needs no special case.
  const StoreCatalog no_packs;
  StorePanel store = build_store_panel(b.engine, b.panels, data && data->loaded() ? data->store : no_packs);
  main_menu_1& menu = b.controller;
  menu.store_panel = Ref<Object>(*store.panel);
  // These lines copy references the controller already holds, so home, settings and level
  // selection must be built before the store. A panel built later would be copied as empty.
  store.selection->MainMenuPanel = menu.main_menu_panel;
  store.selection->LevelSelectionPanel = menu.level_selection_panel;
  // The armory is not built at this point, so build_armory sets this reference again once there is
  // a panel to point to.
  store.selection->WeaponSelectionPanel = menu.Weapon_Selection;
  store.notice->main_menu_panel = menu.main_menu_panel;
  store.notice->setting_menu_panel = menu.setting_menu_panel;
  store.notice->level_selection_panel = menu.level_selection_panel;
  return store;
}

// Comes last of the panel builders, since it needs the store's notice, the loading panel and the
// reward card all in place.
void build_armory(MenuBuild& b, const StorePanel& store) {
  const GameCatalogs* data = b.engine.find_service<GameCatalogs>();
  // Both weapon panels stay unset in the controller on this path, which is why the upgrades button
  // checks for its panel before switching anything.
  if (!data || !data->loaded()) return;  // without the catalogue there is nothing to sell
  main_menu_1& menu = b.controller;
  const ArmoryPanels armory =
      build_armory_panels(b.engine, b.panels, data->weapons, Ref<Object>(*store.not_enough_panel), b.menu);
  menu.Weapon_Selection = Ref<Object>(*armory.weapon_panel);
  menu.Weapon_Upgrade_panel = Ref<Object>(*armory.upgrade_panel);
  weapon_selection& selection = *armory.selection;
  // Copied here, so the controller's loading_panel must be set before this function is called; set
  // later, the armory would keep an empty reference.
  selection.loading_panel = menu.loading_panel;
  selection.level_sel_panel = menu.level_selection_panel;
  selection.store_panel = menu.store_panel;
  selection.MainMenuPanel = menu.main_menu_panel;
  store.selection->WeaponSelectionPanel = menu.Weapon_Selection;
  // The notice covers the armory rather than replacing it, so it returns to the upgrade bar
  // or the purchase that opened it as they were; it draws over both panels.
  store.not_enough_panel->transform().set_as_last_sibling();
  // After a video's unlock the reward card shows, and its OK leads home.
  for (reward_video_interface* video : armory.weapon_panel->get_components_in_children<reward_video_interface>(true)) {
    // The search includes switched-off objects, which is needed because the armory's panels are
    // not on screen while the menu is built.
    video->panel_to_enable_for_reward = menu.reward_panel;
  }
}

}  // namespace

// Sets up the scene in dependency order: backdrop and input first, then the canvas and controller,
// the panels, and finally the links between panels that could not be made earlier. Moving a call
// means checking which controller references it reads and which it fills.
void build_main_menu(Engine& engine) {
  add_language_texts(engine);
  build_backdrop(engine);
  engine.create_object("EventSystem").add_component<EventSystem>();
  MenuNavigator::ensure(engine);

  Object& canvas_object = engine.create_object("MenuCanvas");
  // A match value of 0.5 weighs screen width and height equally when the canvas is scaled.
  canvas_object.add_component<Canvas>().set_match_width_or_height(0.5f);
  RectTransform::of(canvas_object);

  // The controller's object holds every menu panel, so switching it off on a launch clears
  // the screen for the loading panel, which stands beside it.
  Object& menu_object = engine.create_object("MainMenu", &canvas_object.transform());
  RectTransform::of(menu_object).stretch_to_parent();
  main_menu_1& menu = menu_object.add_component<main_menu_1>();
  MenuBuild b{engine, menu_object, menu, menu_object.transform()};

  build_home(b);
  build_settings(b);
  build_languages(b);
  build_level_selection(b);
  build_map_selection(b);
  // The result is kept because two more steps need it: the loading panel is linked into the store
  // below, and the armory uses the store's notice.
  const StorePanel store = build_store(b);
  build_prompts(b);
  if (Object* levels = menu.level_selection_panel.get()) {
    // Waits until build_prompts has made the reward card; run earlier, it would hand the videos an
    // empty reference. The level panel is off at this point, so switched-off children are
    // included.
    for (reward_video_interface* video : levels->get_components_in_children<reward_video_interface>(true)) {
      video->panel_to_enable_for_reward = menu.reward_panel;
    }
  }

  // Created after the menu's object and directly under the canvas, so it is drawn over the menu
  // and is not hidden along with it.
  menu.loading_panel = Ref<Object>(build_loading_panel(engine, canvas_object.transform()));
  // The store was built before this panel existed, so its reference is filled in now.
  store.selection->loading_panel = menu.loading_panel;
  build_armory(b, store);
  if (Object* home = menu.main_menu_panel.get()) {
    // The soldier preview and the icon advert hang under home, so they appear and vanish together
    // with it.
    build_soldier_preview(engine, home->transform());
    build_house_icon_ad(engine, home->transform(), {1, 0.5f}, {-60, -250});
  }
  // The banner sits under the count chips, clear of the menu's buttons.
  build_house_ads(engine, {1, 1}, {-40, -125});
}

}  // namespace ih
