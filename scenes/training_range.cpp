#include "scenes/training_range.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/data/game_catalogs.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/training_range.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/menus/AppCoreControl.h"

namespace ih {

namespace {
RectTransform& hud_element(Engine& engine, const char* name, Transform& parent, Vec2 anchor,
                           Vec2 position, Vec2 size) {
  Object& o = engine.create_object(name, &parent);
  RectTransform& rt = RectTransform::of(o);
  rt.set_anchor_point(anchor, size);
  rt.pivot = anchor;
  rt.anchored_position = position;
  return rt;
}
}  // namespace

void build_training_range(Engine& engine) {
  kit_layers::register_layer_names();
  GameCatalogs& data = GameCatalogs::of(engine);
  if (!data.loaded() || data.environments.maps().empty()) {
    Log::error("training_range: the game data is not loaded; the range stays empty");
    return;
  }
  const auto& maps = data.environments.maps();
  const MapSpec& map = maps[static_cast<size_t>(Random::range(0, static_cast<int>(maps.size())))];
  const BuiltMap built = MapBuilder::build(engine, map);

  const SpawnPoint start = built.campaign_player.front();
  Object& player = make_player(engine, start.position, &data.weapons);
  player.transform().set_euler_angles({0, start.yaw, 0});
  FpsPlayer* fps = player.get_component_in_children<FpsPlayer>(true);
  if (WeaponHolder* holder = player.get_component_in_children<WeaponHolder>(true)) {
    for (int slot = 1; slot <= data.weapons.count(); ++slot) holder->give_weapon(slot);
  }

  engine.create_object("EventSystem").add_component<EventSystem>();
  Object& canvas_object = engine.create_object("HudCanvas");
  canvas_object.set_tag("HudCanvas");
  canvas_object.add_component<Canvas>().set_match_width_or_height(0.5f);
  RectTransform::of(canvas_object);
  Transform& root = canvas_object.transform();

  RectTransform& status = hud_element(engine, "Status", root, {0, 1}, {40, -30}, {900, 70});
  Text& status_text = status.game_object().add_component<Text>();
  status_text.font_size = 40;
  status_text.color = Color::white();
  status_text.alignment = TextAnchor::MiddleLeft;
  status_text.raycast_target = false;

  RectTransform& hint = hud_element(engine, "Hint", root, {0, 0}, {40, 30}, {1840, 60});
  Text& hint_text = hint.game_object().add_component<Text>();
  hint_text.text = "WASD move  mouse look  left fire  right aim  R reload  1-7 weapons  G grenade  "
                   "V melee  Space jump  C crouch  Esc quit";
  hint_text.font_size = 24;
  hint_text.alignment = TextAnchor::MiddleLeft;
  hint_text.color = {1, 1, 1, 0.8f};
  hint_text.raycast_target = false;

  RectTransform& cross = hud_element(engine, "Crosshair", root, {0.5f, 0.5f}, {0, 0}, {14, 14});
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

  director.add_component<AppCoreControl>().showFps = true;
}

}  // namespace ih
