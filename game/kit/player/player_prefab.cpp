/*
 * Assembles the player's object tree and links its components to one another: the motor to the
 * root's capsule, the hit zone to the FpsPlayer, the look to the root and the camera. Objects are
 * made parent first, since each child needs its parent's transform, and a reference is set once
 * both ends exist. The caller gets the root, while input, movement and view sit on the FpsPlayer
 * child.
 */
#include "game/kit/player/player_prefab.h"

#include "engine/audio/audio_listener.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/damage.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_input.h"
#include "game/kit/player/player_look.h"
#include "game/kit/player/player_motor.h"
#include "game/kit/touch/touch_controls.h"
#include "game/kit/weapons/weapon_controls.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_prefab.h"
#include "game/state/player_settings.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {
constexpr float k_slider_default_speed = 0.5f;
}

Object& make_player(Engine& engine, const Vec3& position, const WeaponCatalog* weapons, TouchControls* touch) {
  // A stored value is kept; only a missing one is filled in, because the walk speed is multiplied
  // by it.
  if (!Prefs::has(keys::PlayerSen)) Prefs::set(keys::PlayerSen, k_slider_default_speed);

  // Stays in scope until the function returns, so it spans all the creation and wiring below.
  CreationBatch batch(engine);
  Object& root = engine.create_object("Player");
  root.set_tag("Player");
  root.set_layer(kit_layers::Player);
  root.transform().set_position(position);
  CharacterController& cc = root.add_component<CharacterController>();
  // Radius and height equal the motor's own defaults. The motor sets them again from its fields
  // when it awakes, so change both places together.
  cc.set_radius(0.4f);
  cc.set_height(1.8f);
  // Half the height, which puts the capsule's bottom at the pivot.
  cc.set_center({0, 0.9f, 0});
  cc.step_offset = 0.35f;
  cc.slope_limit = 50.0f;
  HitZone& zone = root.add_component<HitZone>();

  Object& fps = engine.create_object("FpsPlayer", &root.transform());
  fps.set_layer(kit_layers::Player);
  fps.transform().set_local_position(k_fps_player_local_position);
  PlayerInput& input = fps.add_component<PlayerInput>();
  if (touch) input.touch_controls = touch;
  PlayerMotor& motor = fps.add_component<PlayerMotor>();
  motor.controller = cc;
  PlayerLook& look = fps.add_component<PlayerLook>();
  FpsPlayer& player = fps.add_component<FpsPlayer>();
  // The zone sits on the root with the capsule, but its owner is the component on the child.
  zone.owner = player;
  // The motor takes its walking directions from this same root, so turning it turns the way the
  // player walks.
  look.body = root;

  Object& cam_obj = engine.create_object("MainCamera", &fps.transform());
  cam_obj.set_tag(k_main_camera_tag);
  cam_obj.set_layer(kit_layers::Player);
  cam_obj.transform().set_local_position(player.first_person_camera);
  Camera& cam = cam_obj.add_component<Camera>();
  cam.field_of_view = PlayerSettings::of(engine).vertical_field_of_view();
  cam.near_clip_plane = 0.05f;  // the weapon model sits a hand's width in front of the eye
  cam_obj.add_component<AudioListener>();
  player.camera = cam;
  look.pivot = cam_obj;
  look.reference_fov = cam.field_of_view;

  Object& start = engine.create_object("DeathCamStart", &fps.transform());
  start.transform().set_local_position({0.0f, 1.0f, -2.5f});
  player.death_cam_start = start;

  Object& death = engine.create_object("DeathCam", &fps.transform());
  Camera& death_cam = death.add_component<Camera>();
  death_cam.field_of_view = cam.field_of_view;
  death_cam.depth = 1.0f;  // drawn over the player's own view while it runs
  // Every layer except the first-person one, so the weapon model held before the eye does not show
  // in this view.
  death_cam.culling_mask = static_cast<int>(~kit_layers::bit(kit_layers::FirstPerson));
  death.set_active(false);
  player.death_cam = death;

  Object& body = engine.create_object("Body", &fps.transform());
  body.set_layer(kit_layers::Player);
  // Measured from FpsPlayer, not from the feet: 0.9 − 1.355 = −0.455 puts the mesh's centre at
  // half the capsule's height.
  body.transform().set_local_position(Vec3(0.0f, 0.9f, 0.0f) - k_fps_player_local_position);
  body.transform().set_local_scale({0.8f, 0.9f, 0.8f});
  MeshRenderer& mesh = body.add_component<MeshRenderer>();
  mesh.mesh = MeshKind::Capsule;
  mesh.set_shared_material(Material::make("PlayerBody", Color{0.30f, 0.36f, 0.24f, 1.0f}));
  body.set_active(false);
  player.body = body;

  // Without a catalogue the player has no holder and its weapon_holder is left as it was.
  if (weapons) {
    WeaponHolder& holder = make_weapon_holder(engine, cam_obj.transform(), *weapons);
    player.weapon_holder = holder;
    Ref<PlayerInput> source(input);
    // Captures a Ref rather than the component itself, so the holder reads neutral controls once
    // the input is gone.
    holder.read_controls = [source]() {
      PlayerInput* in = source.get();
      return in ? WeaponControls::from(in->intent()) : WeaponControls{};
    };
  }
  return root;
}

}  // namespace ih
