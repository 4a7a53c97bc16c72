#include "scenes/mission/mission_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_bank.h"
#include "game/data/game_catalogs.h"
#include "game/hud/InGameGUI.h"
#include "game/items/store_item_controller.h"
#include "game/items/strike_prefabs.h"
#include "game/items/strike_run_markers.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/player/stand_in_camera.h"
#include "game/kit/touch/touch_controls.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/game_starter.h"
#include "game/mission/mission_prefabs.h"
#include "game/mission/mission_wiring.h"
#include "game/mission/GameManager.h"
#include "game/ui/menu_navigator.h"
#include "scenes/common/scene_audio.h"
#include "scenes/mission/mission_parts.h"
#include "game/ui/ui_builders.h"
#include "scenes/common/language_texts.h"

namespace ih {

namespace {

// On a desktop, in place of the touch buttons; the HUD's own buttons carry their keys. The
// {words} name the player's keys, or the gamepad's buttons once he plays with one.
constexpr const char* k_key_hints =
    "{move} move · {look} look\n"
    "{fire} fire · {aim} aim\n"
    "{reload} reload · {weapon_1}-{weapon_7} weapons · {grenade} grenade\n"
    "{jump} jump · {crouch} crouch · {melee} strike\n"
    "hold {LeftAlt} to click the buttons";
constexpr const char* k_gamepad_hints =
    "{move} move · {look} look\n"
    "{fire} fire · {aim} aim\n"
    "{reload} reload · {next_weapon} switch · {grenade} grenade\n"
    "{jump} jump · {crouch} crouch · {melee} strike\n"
    "{pause} pause · B back · A choose";

std::vector<Ref<Object>> joined(const std::vector<Ref<Object>>& a, const std::vector<Ref<Object>>& b) {
  std::vector<Ref<Object>> out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

/// Every map of the catalogue, switched off; mission set-up switches one on.
void build_environments(Engine& engine, const GameCatalogs& data, game_starter& starter) {
  Object& root = engine.create_object("Environments");
  for (const MapSpec& map : data.environments.maps()) {
    BuiltMap built = MapBuilder::build(engine, map, &root.transform());
    Env env;
    // Campaign points are shared: the player starts on one, enemies come in on the others.
    env.SpawiningPoints = joined(built.campaign_player_points, built.campaign_enemy_points);
    env.SniperSpawningPoints = built.sniper_points;
    env.SpawiningPointsPlayerTdm = built.tdm_player_points;
    env.SpawningPointsEnemyTdm = built.tdm_enemy_points;
    env.SpawningPointsSniperEnemyTdm = built.sniper_points;
    env.ExploisionBarrelSpawningPoints = built.barrel_marker_points;
    env.ifScniperAllowed = built.snipers_allowed;
    built.root->set_active(false);
    starter.Environments.push_back(built.root);
    starter.EnvironmentsSPawningpoints.push_back(std::move(env));
  }
}

/// A camera over the battlefield while the player is still switched off behind the start panel.
void build_stand_in_camera(Engine& engine) {
  Object& o = engine.create_object("StandInCamera");
  o.set_tag(k_main_camera_tag);
  o.transform().set_position({0, 26, -34});
  o.transform().look_at({0, 0, 0});
  o.add_component<Camera>().field_of_view = 55;
  o.add_component<StandInCamera>();
}

Object& panels_canvas(Engine& engine) {
  Object& o = engine.create_object("PanelsCanvas");
  Canvas& c = o.add_component<Canvas>();
  c.set_match_width_or_height(0.5f);
  c.sort_order = 20;
  RectTransform::of(o);
  return o;
}

/// The sound players, and the clips the mission's components play themselves.
void wire_audio(Engine& engine, MissionParts& m) {
  if (Camera* camera = m.fps.camera.get()) add_scene_audio(engine, camera->game_object(), SceneMusic::Mission);
  SoundBank& sounds = SoundBank::of(engine);
  AudioSource& vocal = m.manager.add_component<AudioSource>();
  m.gui.VocalAudioSource = Ref<AudioSource>(vocal);
  m.gui.VictoryClip = sounds.clip("success_music");
  m.gui.GoodJobClio = sounds.clip("mission_accom_2");

  AudioSource& wave_voice = m.waves.game_object().add_component<AudioSource>();
  m.waves.VocalAudio = Ref<AudioSource>(wave_voice);
  m.waves.DeadSound = sounds.clip("player_killed_1");
  m.waves.FirstPoint = sounds.clip("kill_them_all_1");
  AudioSource& blasts = m.waves.game_object().add_component<AudioSource>();
  m.waves.ExploisionSource = Ref<AudioSource>(blasts);
  m.waves.ExploisionSound = sounds.clip("explosion_large");
}

}  // namespace

void build_mission_scene(Engine& engine) {
  const GameCatalogs& data = GameCatalogs::of(engine);
  if (!data.loaded() || data.environments.maps().empty()) {
    Log::error("mission: the game data is not loaded; the mission scene stays empty");
    return;
  }
  add_language_texts(engine);
  engine.create_object("EventSystem").add_component<EventSystem>();
  // The keyboard and the gamepad reach every button of the scene's panels.
  MenuNavigator::ensure(engine);

  Object& manager = engine.create_object("GameManager");
  GameManager& game_manager = manager.add_component<GameManager>();
  InGameGUI& gui = manager.add_component<InGameGUI>();

  Object& starter_object = engine.create_object("GameStarter");
  game_starter& starter = starter_object.add_component<game_starter>();
  Object& waves_object = engine.create_object("EnemyWaveSystem");
  EnemyWaveSystem& waves = waves_object.add_component<EnemyWaveSystem>();
  Object& items_object = engine.create_object("StoreItemController");
  items_object.set_tag("store_item_controller");
  store_item_controller& items = items_object.add_component<store_item_controller>();

  build_environments(engine, data, starter);

  TouchControls& touch = TouchControls::create(engine, true, k_key_hints, k_gamepad_hints);
  translate_labels_under(touch.game_object());
  Object& player = make_player(engine, {0, 0, 0}, &data.weapons, &touch);
  FpsPlayer& fps = *player.get_component_in_children<FpsPlayer>(true);
  WeaponHolder* holder = player.get_component_in_children<WeaponHolder>(true);
  fps.game_object().set_active(false);   // mission set-up switches the player on at the start
  build_stand_in_camera(engine);

  MissionParts parts{engine, data, manager, game_manager, gui, starter, waves, items, player, fps, touch};
  Object& panels = panels_canvas(engine);
  parts.panels_root = &panels.transform();

  // Soldiers stand at the scene root: aiming and the air strike look at the root of whatever
  // they hit for the "Flesh" tag.
  connect_mission({game_manager, gui, starter, waves}, player, fps, make_mission_prefabs(), holder);
  waves.load_levels(data.levels);

  // Consumables: the strike aircraft crosses the sky in front of the player, left to right.
  items.player = Ref<Object>(player);
  items.gui_script = Ref<InGameGUI>(gui);
  items.jet = make_strike_aircraft_prefab();
  Object& strike_spawn = engine.create_object("AirStrikeSpawn");
  Object& strike_dest = engine.create_object("AirStrikeDestination");
  StrikeRunMarkers& run = strike_spawn.add_component<StrikeRunMarkers>();
  if (Camera* camera = fps.camera.get()) run.view = Ref<Object>(camera->game_object());
  run.start_marker = Ref<Object>(strike_spawn);
  run.end_marker = Ref<Object>(strike_dest);
  items.HeliAirStrikeSpawnPos = Ref<Object>(strike_spawn);
  items.HeliAirStrikeDestPos = Ref<Object>(strike_dest);

  // The HUD.
  if (holder) gui.Weapons = Ref<Object>(holder->game_object());
  build_mission_hud(parts);
  build_mission_panels(parts);
  build_mission_house_ads(parts);
  wire_audio(engine, parts);
}

}  // namespace ih
