/*
 * Builds the firing range where a weapon is tried out: a map described in code, the player on the
 * firing line, and one test_range component that holds the state of the scene. The builders create
 * widgets and store references to them in that component, which leaves several texts empty for it
 * to fill. Buttons talk back to it by message name. Its player and lanes must therefore be set
 * before the label and HUD builders run, as these read them. The lane distances are also repeated
 * by hand in the map's posts.
 */
#include "scenes/test_range/test_range_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/armory/armory_widgets.h"
#include "game/armory/test_range.h"
#include "game/data/game_catalogs.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_prefab.h"
#include "game/state/pref_keys.h"
#include "game/ui/cursor_release.h"
#include "game/ui/key_shortcut.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"
#include "scenes/common/loading_panel.h"
#include "scenes/common/scene_audio.h"
#include "scenes/common/language_texts.h"

namespace ih {

namespace {

using namespace ui_style;
using armory_ui::label;

// The range: the firing line at the south end, lanes running north to a berm.
constexpr Vec3 k_firing_line{0, 0, -45};
// The berm begins about 85 beyond the firing line at z -45, which leaves the farthest lane, 70 out
// at z 25, some 15 in front of it.
constexpr float k_berm_z = 40;
constexpr Vec2 k_range_size{36, 100};

/// The range's ground and walls, lit like the first battlefield of the catalogue.
MapSpec range_map(const GameCatalogs& data) {
  // Heights in the pieces below are centres, so a wall 8 high sits at y 4 and a post 2.2 high at y
  // 1.1 to stand on the ground.
  MapSpec map;
  map.id = "test_range";
  map.name = "Test Range";
  map.size = k_range_size;
  map.floor_material = "sand";
  map.floor_color = {0.76f, 0.68f, 0.52f, 1};
  // The guard matters because the scene is also built when the catalogue has weapons but no maps;
  // the spec then keeps its default lighting.
  if (!data.environments.maps().empty()) map.lighting = data.environments.maps().front().lighting;
  const Color concrete{0.55f, 0.57f, 0.6f, 1};
  const Color sandbag{0.6f, 0.53f, 0.38f, 1};
  const Color wood{0.48f, 0.35f, 0.22f, 1};
  map.pieces.push_back(
      MapPiece::make(PieceKind::Wall, {0, 4, k_berm_z + 2}, {k_range_size.x + 4, 8, 3}, "sandbag", sandbag));
  // Each wall is 2 thick and centred at x 19 or -19, so its inner face lies on the edge of the
  // 36-wide floor at 18. The berm is 40 wide and so reaches the outer faces at 20.
  for (float side : {-1.0f, 1.0f}) {
    map.pieces.push_back(MapPiece::make(PieceKind::Wall, {side * (k_range_size.x * 0.5f + 1), 2, 0},
                                        {2, 4, k_range_size.y}, "concrete", concrete));
  }
  // The firing line on the ground, and a post at the side of every lane's distance.
  map.pieces.push_back(MapPiece::make(PieceKind::Prop, k_firing_line + Vec3(0, 0.01f, 1.2f), {8, 0.02f, 0.25f},
                                      "planks", {0.92f, 0.9f, 0.85f, 1}));
  // Firing line plus distance: -45 + 10 = -35, + 25 = -20, + 40 = -5, + 70 = 25. A lane moved in
  // lanes() needs its posts moved here as well.
  for (float z : {-35.0f, -20.0f, -5.0f, 25.0f}) {  // the lanes' distances
    map.pieces.push_back(MapPiece::make(PieceKind::Prop, {-13, 1.1f, z}, {0.3f, 2.2f, 0.3f}, "planks", wood));
    map.pieces.push_back(MapPiece::make(PieceKind::Prop, {13, 1.1f, z}, {0.3f, 2.2f, 0.3f}, "planks", wood));
  }
  return map;
}

/// The weapon "test_weapon_no" names, or weapon 1 when it names none.
int test_weapon(const WeaponCatalog& weapons) {
  // The stored number is only read. When it names no weapon, the fallback holds for this visit and
  // the preference stays as it is, so the warning returns on the next load.
  const int asked = Prefs::get(keys::test_weapon_no);
  if (weapons.find(asked)) return asked;
  Log::warning("assult_scene: \"test_weapon_no\" " + std::to_string(asked) + " is no weapon; weapon 1 on trial");
  return 1;
}

Transform& hud_card(Engine& engine, const char* name, Transform& root, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& rt = ui_element(engine, name, root, anchor, position, size);
  add_backing(rt.game_object(), {0.05f, 0.06f, 0.08f, 0.72f}, false);
  return rt.transform();
}

// Gives each lane a name chip with a health bar and stores the references in the lane itself. The
// loop takes lanes by reference for that reason, and replacing range.lanes afterwards would lose
// them.
void target_labels(Engine& engine, Transform& root, test_range& range) {
  Transform& labels = engine.create_object("TargetLabels", &root).transform();
  for (test_range::Lane& lane : range.lanes) {
    RectTransform& chip = ui_element(engine, "Label " + lane.name, labels, {0, 0}, {0, 0}, {170, 50});
    // With the pivot at the middle of the bottom edge, the chip stands centred above whatever
    // point it is moved to.
    chip.pivot = {0.5f, 0};
    add_backing(chip.game_object(), {0.05f, 0.06f, 0.08f, 0.7f}, false);
    lane.label = Ref<RectTransform>(chip);
    lane.label_text = Ref<Text>(label(engine, "Text", chip.transform(), {0.5f, 1}, {0, -3}, {164, 30}, lane.name, 20,
                                      k_text));
    RectTransform& track = ui_element(engine, "Track", chip.transform(), {0.5f, 0}, {0, 7}, {150, 9});
    add_backing(track.game_object(), {0.25f, 0.25f, 0.28f, 1}, false);
    RectTransform& fill_rt = ui_element(engine, "Health", track.transform(), {0, 0.5f}, {0, 0}, {150, 9});
    Image& fill = add_backing(fill_rt.game_object(), {0.85f, 0.25f, 0.2f, 1}, false);
    // The bar shows health by its fill amount, so the rectangle keeps its full width of 150.
    fill.type = ImageType::Filled;
    fill.set_fill_method(FillMethod::Horizontal);
    lane.health = Ref<Image>(fill);
    // A chip has no useful place yet, only the corner of the canvas, so it starts hidden.
    chip.game_object().set_active(false);
  }
}

// Fixed labels are made and forgotten, while the texts that change are kept in the range
// component. Needs range.player to be set, for the crosshair at the end.
void hud(Engine& engine, Transform& root, test_range& range) {
  Transform& info = hud_card(engine, "WeaponCard", root, {0, 1}, {24, -24}, {940, 176});
  range.title_text = Ref<Text>(label(engine, "Title", info, {0, 1}, {24, -14}, {900, 56}, "TEST RANGE", 40, k_gold,
                                     TextAnchor::MiddleLeft));
  range.title_text->font_style = FontStyle::Bold;
  range.stats_text = Ref<Text>(label(engine, "Stats", info, {0, 1}, {24, -72}, {900, 44}, "", 30, k_text,
                                     TextAnchor::MiddleLeft));
  range.kill_text = Ref<Text>(label(engine, "ShotsToKill", info, {0, 1}, {24, -120}, {900, 44}, "", 28, k_gold,
                                    TextAnchor::MiddleLeft));

  Transform& tries = hud_card(engine, "TryCard", root, {1, 1}, {-24, -24}, {860, 250});
  label(engine, "Heading", tries, {0, 1}, {24, -14}, {820, 46}, "TRY THE NEXT LEVEL BEFORE YOU BUY IT", 28, k_gold,
        TextAnchor::MiddleLeft)
      .font_style = FontStyle::Bold;
  const char* keys[] = {"F1", "F2", "F3"};
  for (int i = 0; i < 3; ++i) {
    // Rows start at -66, -112 and -158, each 40 high. A fourth at -204 would run into the footer,
    // whose top is 52 above the bottom of the 250-high card.
    const float y = -66.0f - 46.0f * static_cast<float>(i);
    label(engine, std::string("Key") + keys[i], tries, {0, 1}, {24, y}, {60, 40}, keys[i], 26, k_accent,
          TextAnchor::MiddleLeft)
        .font_style = FontStyle::Bold;
    // Index i belongs to key F(i + 1), the same numbering the menu's texts and its try_next_level
    // messages use.
    range.preview_texts[static_cast<size_t>(i)] =
        Ref<Text>(label(engine, std::string("Try") + keys[i], tries, {0, 1}, {84, y}, {760, 40}, "", 26, k_text,
                        TextAnchor::MiddleLeft));
  }
  label(engine, "Footer", tries, {0, 0}, {24, 12}, {820, 40}, "Upgrades are bought in the armory: Esc", 22,
        k_dim_text, TextAnchor::MiddleLeft);

  // Starts at 104 to clear the key hints, which reach from 24 up to 88.
  Transform& log = hud_card(engine, "HitLog", root, {0, 0}, {24, 104}, {940, 210});
  range.log_text = Ref<Text>(label(engine, "Lines", log, {0, 1}, {24, -12}, {900, 190}, "", 25, k_text,
                                   TextAnchor::UpperLeft));

  Transform& ammo = hud_card(engine, "Ammo", root, {1, 0}, {-24, 104}, {300, 90});
  range.ammo_text = Ref<Text>(label(engine, "Count", ammo, {0.5f, 0.5f}, {0, 0}, {280, 80}, "", 46, k_text));
  range.ammo_text->font_style = FontStyle::Bold;

  Transform& hint = hud_card(engine, "Keys", root, {0, 0}, {24, 24}, {1872, 64});
  label(engine, "Line", hint, {0, 0.5f}, {24, 0}, {1830, 50},
        "WASD move    mouse aim    left click fire    right click zoom    R reload    F1 F2 F3 try the next level    "
        "Esc menu",
        24, k_dim_text, TextAnchor::MiddleLeft);

  RectTransform& cross = ui_element(engine, "Crosshair", root, {0.5f, 0.5f}, {0, 0}, {14, 14});
  Image& dot = cross.game_object().add_component<Image>();
  dot.sprite = Sprite::make_shape(SpriteShape::Circle, {14, 14}, "Crosshair");
  dot.color = {1, 1, 1, 0.9f};
  // The dot sits in the middle of the screen and must not catch clicks meant for what lies under
  // it.
  dot.raycast_target = false;
  // Hands the dot to the player's own component; without a player the crosshair is simply left
  // unassigned.
  if (FpsPlayer* p = range.player.get()) p->crosshair = Ref<Object>(cross.game_object());
}

// Builds the menu as a layer over the whole canvas. The buttons send their messages to the object
// carrying test_range, and each has a key that does the same.
void range_menu(Engine& engine, Transform& root, test_range& range) {
  Object& layer = engine.create_object("RangeMenu", &root);
  RectTransform::of(layer).stretch_to_parent();
  add_backing(layer, k_dim);
  layer.add_component<CursorRelease>();
  range.menu_panel = Ref<Object>(layer);
  RectTransform& card_rt = ui_element(engine, "Card", layer.transform(), {0.5f, 0.5f}, {0, 0}, {1000, 660});
  add_backing(card_rt.game_object(), {k_card.r, k_card.g, k_card.b, 1});
  Transform& card = card_rt.transform();
  label(engine, "Title", card, {0.5f, 1}, {0, -30}, {940, 70}, "TEST RANGE", 52, k_gold).font_style = FontStyle::Bold;
  label(engine, "Line", card, {0.5f, 1}, {0, -100}, {940, 40}, "Try a level here for free; the armory sells it.", 26,
        k_dim_text);
  Object& director = range.game_object();
  const KeyCode keys[] = {KeyCode::F1, KeyCode::F2, KeyCode::F3};
  for (int i = 0; i < 3; ++i) {
    Button& b = ui_button(engine, std::string("Try") + std::to_string(i + 1), card, {0.5f, 1},
                          {0, -160.0f - 96.0f * static_cast<float>(i)}, {880, 80}, "", {}, k_button);
    // The argument counts from 0, so the button for F1 sends 0 and the one for F3 sends 2.
    b.on_click.add_message_listener(director, "try_next_level", MessageArg(i));
    KeyShortcut::add(b, keys[i]);
    const std::string key_name = std::string("F").append(std::to_string(i + 1));
    label(engine, "Key", b.transform(), {0, 0.5f}, {24, 0}, {60, 60}, key_name, 26, k_accent, TextAnchor::MiddleLeft)
        .font_style = FontStyle::Bold;
    range.menu_try_texts[static_cast<size_t>(i)] =
        Ref<Text>(label(engine, "Label", b.transform(), {0, 0.5f}, {90, 0}, {780, 60}, "", 26, k_text,
                        TextAnchor::MiddleLeft));
  }
  // Two buttons 400 wide, centred 215 to either side of the middle, leave a gap of 30 between
  // them.
  Button& resume = ui_button(engine, "Resume", card, {0.5f, 0}, {-215, 40}, {400, 96}, "RESUME", {}, k_button);
  resume.on_click.add_message_listener(director, "close_menu");
  KeyShortcut::add(resume, KeyCode::Escape);
  Button& back = ui_button(engine, "BackToArmory", card, {0.5f, 0}, {215, 40}, {400, 96}, "TO THE ARMORY", {},
                           k_accent);
  back.on_click.add_message_listener(director, "back_to_armory");
  KeyShortcut::add(back, KeyCode::Return);
  // Switched off only after everything in it is built and wired, so the scene opens on the range
  // and not on the menu.
  layer.set_active(false);
}

// Each name states the z offset from the firing line. The x offsets differ so that, seen from the
// line, no target stands straight behind another. Only the 40 m lane is given a walk value; the
// others keep the default.
std::vector<test_range::Lane> lanes() {
  std::vector<test_range::Lane> out(4);
  out[0].name = "10 m";
  out[0].spot = k_firing_line + Vec3(-5, 0, 10);
  out[1].name = "25 m";
  out[1].spot = k_firing_line + Vec3(6, 0, 25);
  out[2].name = "40 m";
  out[2].spot = k_firing_line + Vec3(-3, 0, 40);
  out[2].walk = 5;
  out[3].name = "70 m";
  out[3].spot = k_firing_line + Vec3(9, 0, 70);
  return out;
}

}  // namespace

void build_test_range(Engine& engine) {
  GameCatalogs& data = GameCatalogs::of(engine);
  // Without a weapon there is nothing to try, so the scene is left empty with an error in the log.
  // Missing maps do not stop it, as range_map copes without them.
  if (!data.loaded() || data.weapons.count() < 1) {
    Log::error("assult_scene: the game data is not loaded; the range stays empty");
    return;
  }
  add_language_texts(engine);
  MapBuilder::build(engine, range_map(data), nullptr, false);

  // Settled once and then given to both the weapon holder and the range component, so the weapon
  // in hand and the one described on screen are the same.
  const int weapon_no = test_weapon(data.weapons);
  Object& player = make_player(engine, k_firing_line, &data.weapons);
  FpsPlayer* fps = player.get_component_in_children<FpsPlayer>(true);
  if (WeaponHolder* holder = player.get_component_in_children<WeaponHolder>(true)) {
    // Lent for the range: the mission's "MyWeapon" stays as the armory left it.
    holder->start_slot = weapon_no;
    holder->give_weapon(weapon_no);
  }
  // The sound players go on the camera's object, so they are added only when the player has a
  // camera.
  if (fps && fps->camera) add_scene_audio(engine, fps->camera->game_object(), SceneMusic::None);

  Object& director = engine.create_object("TestRange");
  test_range& range = director.add_component<test_range>();
  range.test_weapon_no = weapon_no;
  range.player = Ref<FpsPlayer>(fps);
  // Must come before the barrel's spot, which is worked out from lane 1, and before target_labels,
  // which writes into the lanes.
  range.lanes = lanes();
  // Beside the 25 m target: (6, 0, -20) moved by 2.2 gives (8.2, 0, -20).
  range.barrel_spot = range.lanes[1].spot + Vec3(2.2f, 0, 0);
  range.barrel = Ref<ExplosiveBarrel>(make_explosive_barrel(engine, range.barrel_spot).get_component<ExplosiveBarrel>());

  Transform& root = ui_screen_canvas(engine, "HudCanvas");
  root.game_object().set_tag("HudCanvas");
  target_labels(engine, root, range);
  hud(engine, root, range);
  range_menu(engine, root, range);
  // Added to the canvas after the HUD and the menu, so that it comes later in the order of
  // children and can cover both.
  range.loading_panel = Ref<Object>(build_loading_panel(engine, root));
}

}  // namespace ih
