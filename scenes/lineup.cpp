/*
 * Builds a small showcase scene: a walled yard, the player, a HUD with crosshair and caption, and
 * a Lineup component that runs the show. lineup_map describes the yard and posers places the
 * soldiers; build_lineup creates the objects and then hands them all to Lineup. The game
 * catalogues must be loaded with at least one map, or nothing is created.
 */
#include "scenes/lineup.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/aiming/hud_widgets.h"
#include "game/data/game_catalogs.h"
#include "game/kit/lineup.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_look.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/ui/ui_builders.h"

namespace ih {

namespace {

constexpr Vec3 k_overview{0, 0, -1.5f};
// Just in front of the right side wall, whose inner face is at x = 9.6 - 0.3 = 9.3, and below its
// top at 2.2.
constexpr Vec3 k_wall_target{9.2f, 1.3f, 11.5f};

/// A yard with a wall at the back and low walls at the sides, lit like the first map.
MapSpec lineup_map(const GameCatalogs& data) {
  MapSpec map;
  map.id = "lineup";
  map.name = "Lineup";
  map.size = {24, 30};
  map.floor_material = "sand";
  map.floor_color = {0.76f, 0.68f, 0.52f, 1};
  if (!data.environments.maps().empty()) map.lighting = data.environments.maps().front().lighting;
  const Color concrete{0.62f, 0.6f, 0.56f, 1};
  const Color sandbag{0.6f, 0.53f, 0.38f, 1};
  map.pieces.push_back(MapPiece::make(PieceKind::Wall, {0, 1.6f, 18}, {20, 3.2f, 0.6f}, "concrete", concrete));
  for (const float side : {-1.0f, 1.0f}) {
    // A wall's y is half its height, so it stands on the ground. The sides run from z = 4 to z =
    // 18, where they meet the back wall.
    map.pieces.push_back(MapPiece::make(PieceKind::Wall, {side * 9.6f, 1.1f, 11}, {0.6f, 2.2f, 14}, "sandbag", sandbag));
  }
  return map;
}

std::vector<Lineup::Poser> posers() {
  const auto standing = [](Lineup::Role role, Vec3 spot, float yaw) {
    Lineup::Poser p;
    p.role = role;
    p.spot = spot;
    p.yaw = yaw;
    return p;
  };
  const auto circling = [](Lineup::Role role, Vec3 centre, float radius) {
    Lineup::Poser p;
    p.role = role;
    p.spot = centre;
    p.radius = radius;
    return p;
  };
  const Vec3 firing{6.0f, 0, 8.0f};
  // Yaw 0 looks along +z. From (6, 8) to the wall target the offsets are 3.2 and 3.5, so the
  // soldier turns about 42 degrees. Moving either point keeps him aimed at the wall.
  const float firing_yaw = glm::degrees(std::atan2(k_wall_target.x - firing.x, k_wall_target.z - firing.z));
  // The target stands last: the overview looks at it.
  return {standing(Lineup::Role::Idle, {-2.3f, 0, 6.0f}, 165.0f),
          standing(Lineup::Role::Sniper, {2.3f, 0, 6.2f}, 195.0f),
          standing(Lineup::Role::Firing, firing, firing_yaw),
          circling(Lineup::Role::Walking, {-3.8f, 0, 13.5f}, 1.5f),
          circling(Lineup::Role::Running, {4.5f, 0, 14.5f}, 2.0f),
          standing(Lineup::Role::Target, {0, 0, 9.5f}, 180.0f)};
}

}  // namespace

// The player comes before the crosshair, which is built for it, and Lineup comes last because it
// refers to everything made earlier.
void build_lineup(Engine& engine) {
  GameCatalogs& data = GameCatalogs::of(engine);
  if (!data.loaded() || data.environments.maps().empty()) {
    Log::error("lineup: the game data is not loaded; the lineup stays empty");
    return;
  }
  MapBuilder::build(engine, lineup_map(data), nullptr, false);

  Object& player = make_player(engine, k_overview, &data.weapons);
  // The search may find nothing, so the holder is checked before its slot is set.
  WeaponHolder* holder = player.get_component_in_children<WeaponHolder>(true);
  // The lineup changes weapons itself and leaves the saved choice alone.
  if (holder) holder->start_slot = 1;

  Object& canvas_object = engine.create_object("HudCanvas");
  canvas_object.set_tag("HudCanvas");
  canvas_object.add_component<Canvas>().set_match_width_or_height(0.5f);
  RectTransform::of(canvas_object);
  Transform& root = canvas_object.transform();
  const CrosshairWidget cross = build_crosshair(engine, root, player);
  if (FpsPlayer* fps = player.get_component_in_children<FpsPlayer>(true)) fps->crosshair = Ref<Object>(cross.root);
  RectTransform& caption = ui_element(engine, "Caption", root, {0, 0}, {40, 30}, {900, 60});
  Text& caption_text = add_text(caption.game_object(), "", 34, TextAnchor::MiddleLeft, Color::white());

  Object& director = engine.create_object("Lineup");
  Lineup& lineup = director.add_component<Lineup>();
  lineup.posers = posers();
  lineup.player = Ref<Object>(player);
  lineup.weapons = Ref<WeaponHolder>(holder);
  lineup.look = Ref<PlayerLook>(player.get_component_in_children<PlayerLook>(true));
  lineup.caption = Ref<Text>(caption_text);
  // The player was created at this same spot, so the scene opens on the overview.
  lineup.overview_spot = k_overview;
  lineup.wall_target = k_wall_target;
}

}  // namespace ih
