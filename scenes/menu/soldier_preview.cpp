#include "scenes/menu/soldier_preview.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/armory/weapon_showcase.h"
#include "game/effects/MakeDisableAfterSomeTime.h"
#include "game/effects/RotatingCharacters.h"
#include "game/effects/enable_on_off.h"
#include "game/kit/kit_layers.h"
#include "game/kit/soldiers/soldier_figure.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

/// Far above and away from the battlefield and from the armory's weapons.
constexpr Vec3 k_origin{0, 600, 300};
/// The stage stands just left of the next-mission card, so the compound in the middle of the
/// backdrop, with its radar, flags and fans, stays in view beside him.
constexpr float k_card_clearance = 640;
constexpr Vec2 k_stage_size{230, 600};
constexpr float k_soldier_height = 1.85f;
constexpr float k_hint_seconds = 6.0f;

}  // namespace

void build_soldier_preview(Engine& engine, Transform& home) {
  CreationBatch batch(engine);
  Object& preview = engine.create_object("SoldierPreview");

  Object& camera_object = engine.create_object("Camera", &preview.transform());
  camera_object.transform().set_position(k_origin + Vec3(0, 0.3f, -4.2f));
  camera_object.transform().set_euler_angles({4, 0, 0});
  Camera& camera = camera_object.add_component<Camera>();
  camera.field_of_view = 32;
  camera.near_clip_plane = 0.1f;
  camera.far_clip_plane = 20;
  camera.depth = 5;  // over the backdrop, under the armory's showcase
  camera.clear_flags = CameraClearFlags::Depth;  // the soldier stands in front of the battlefield
  camera.culling_mask = static_cast<int>(kit_layers::bit(kit_layers::Showcase));

  RectTransform& stage = ui_element(engine, "SoldierStage", home, {1, 0.5f}, {-k_card_clearance, -40}, k_stage_size);
  Image& catcher = stage.game_object().add_component<Image>();
  catcher.color = {0, 0, 0, 0};  // takes the drag, draws nothing over him

  Object& turntable = engine.create_object("Turntable", &preview.transform());
  turntable.set_layer(kit_layers::Showcase);
  turntable.transform().set_position(k_origin);
  SoldierSettings squad_mate;
  squad_mate.is_companion = true;
  squad_mate.name = "SquadMate";
  squad_mate.yaw = 200;  // facing the camera, a little turned, so he reads in three quarters
  squad_mate.parent = &turntable.transform();
  Object& figure = make_soldier_figure(engine, squad_mate, kit_layers::Showcase);
  // The turntable is kept on the stage's middle: his middle stands there.
  figure.transform().set_local_position({0, -k_soldier_height * 0.5f, 0});
  ShowcaseStage& place = turntable.add_component<ShowcaseStage>();
  place.stage = Ref<RectTransform>(stage);
  place.camera = Ref<Camera>(camera);
  place.distance = 4.2f;
  place.fill_length = 1.0f;
  place.fill_height = 0.95f;
  place.model_length = 0.9f;
  place.model_height = k_soldier_height;
  stage.game_object().add_component<RotatingCharacters>().Character = Ref<Object>(turntable);

  // On a backing of its own: the sand behind him is bright.
  RectTransform& hint = ui_element(engine, "Hint", stage.transform(), {0.5f, 0}, {0, -10}, {200, 40});
  add_backing(hint.game_object(), ui_style::k_shade, false);
  RectTransform& hint_text = ui_element(engine, "Text", hint.transform(), {0.5f, 0.5f}, {0, 0}, {200, 40});
  add_text(hint_text.game_object(), "drag to turn", 22, TextAnchor::MiddleCenter, ui_style::k_dim_text);
  hint.game_object().add_component<MakeDisableAfterSomeTime>().WaitTime = k_hint_seconds;

  preview.set_active(false);
  home.game_object().add_component<enable_on_off>().Object_on_off = Ref<Object>(preview);
}

}  // namespace ih
