/*
 * Builds the scene in one pass whose order follows its dependencies. A random map comes first,
 * because its spawn points place the player and feed the TrainingRange component. The HUD follows,
 * and last comes the director object, which is handed the player, the spawn points, the status
 * text and a callback that words the status line.
 */
#include "scenes/training_range.h"

#include <tuple>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/data/game_catalogs.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/training_range.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/menus/AppCoreControl.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/ui/ui_builders.h"
#include "scenes/common/language_texts.h"

namespace ih {

void build_training_range(Engine& engine) {
  GameCatalogs& data = GameCatalogs::of(engine);
  // Checked before anything is created, so a failed load leaves no half-built scene. An empty
  // catalogue has to stop here too, since the draw below would have no valid index.
  if (!data.loaded() || data.environments.maps().empty()) {
    Log::error("training_range: the game data is not loaded; the range stays empty");
    return;
  }
  add_language_texts(engine);
  const auto& maps = data.environments.maps();
  // Passing size() relies on range excluding its upper bound: with 3 maps the index has to be 0, 1
  // or 2.
  const MapSpec& map = maps[static_cast<size_t>(Random::range(0, static_cast<int>(maps.size())))];
  const BuiltMap built = MapBuilder::build(engine, map);

  const SpawnPoint start = built.campaign_player.front();
  Object& player = make_player(engine, start.position, &data.weapons);
  player.transform().set_euler_angles({0, start.yaw, 0});
  // May be null, so the crosshair further down is linked only after a check.
  FpsPlayer* fps = player.get_component_in_children<FpsPlayer>(true);
  if (WeaponHolder* holder = player.get_component_in_children<WeaponHolder>(true)) {
    // Slots count from 1, hence the inclusive bound: a catalogue of 7 weapons fills slots 1 to 7.
    for (int slot = 1; slot <= data.weapons.count(); ++slot) holder->give_weapon(slot);
  }

  Transform& root = ui_screen_canvas(engine, "HudCanvas");
  root.game_object().set_tag("HudCanvas");

  // Dark backings keep the lines readable over a bright desert or snow.
  const auto rounded = Sprite::make_shape(SpriteShape::RoundedRect, {60, 60}, "HudBacking");
  // Created before the texts, which share the same parent and have to show on top. Offsets run
  // from the anchored corner: the status backing spans 24 to 106 below the top edge and so
  // encloses its line, which spans 30 to 100.
  for (const auto& [name, anchor, position, size] :
       {std::tuple{"StatusBacking", Vec2(0, 1), Vec2(24, -24), Vec2(760, 82)},
        std::tuple{"HintBacking", Vec2(0, 0), Vec2(24, 22), Vec2(1500, 76)}}) {
    Image& backing = ui_element(engine, name, root, anchor, position, size).game_object()
                         .add_component<Image>();
    backing.sprite = rounded;
    backing.type = ImageType::Sliced;  // corners keep their radius however wide the line is
    backing.color = {0.05f, 0.06f, 0.08f, 0.55f};
    backing.raycast_target = false;
  }

  RectTransform& status = ui_element(engine, "Status", root, {0, 1}, {40, -30}, {900, 70});
  Text& status_text = add_text(status.game_object(), "", 40, TextAnchor::MiddleLeft, Color::white());

  RectTransform& hint = ui_element(engine, "Hint", root, {0, 0}, {40, 30}, {1840, 60});
  add_text(hint.game_object(),
           "WASD move  mouse look  left fire  right aim  R reload  1-7 weapons  G grenade  "
           "V melee  Space jump  C crouch  Esc quit",
           24, TextAnchor::MiddleLeft, {1, 1, 1, 0.8f});

  RectTransform& cross = ui_element(engine, "Crosshair", root, {0.5f, 0.5f}, {0, 0}, {14, 14});
  Image& cross_image = cross.game_object().add_component<Image>();
  cross_image.sprite = Sprite::make_shape(SpriteShape::Circle, {14, 14}, "Crosshair");
  cross_image.color = {1, 1, 1, 0.85f};
  cross_image.raycast_target = false;
  if (fps) fps->crosshair = Ref<Object>(cross.game_object());

  Object& director = engine.create_object("TrainingRange");
  TrainingRange& range = director.add_component<TrainingRange>();
  range.player_points = built.campaign_player;
  range.enemy_points = built.campaign_enemy;
  range.player = Ref<Object>(player);
  range.fps_player = Ref<FpsPlayer>(fps);
  range.status_text = Ref<Text>(status_text);
  // The range supplies the numbers and this supplies the wording. The placeholders are filled by
  // position, so 80, 3 and 1 read "HP 80   Kills 3   Deaths 1" in English.
  range.status_line = [](int hp, int kills, int deaths) {
    return Language_Changer_Manager::compose("HP {0}   Kills {1}   Deaths {2}",
                                             {std::to_string(hp), std::to_string(kills), std::to_string(deaths)});
  };

  director.add_component<AppCoreControl>().showFps = true;
}

}  // namespace ih
