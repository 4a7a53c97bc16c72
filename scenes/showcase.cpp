/*
 * Builds a small yard that exercises the renderer and the UI widgets, and runs the camera that
 * circles it. The world is built first because its camera carries the ShowcaseDirector, which the
 * UI then needs as the receiver of its messages. The slider and the button reach the director by
 * message name, through the table filled in bind. From then on update moves the camera each frame,
 * while a button press changes the material of the crate in the middle.
 */
#include "scenes/showcase.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menus/AppCoreControl.h"
#include "game/ui/ui_builders.h"

namespace ih {

namespace {

// Degrees per second with the slider at its far end.
constexpr float k_max_orbit_speed = 30.0f;
// Shared by the slider's first position and the director's start, so the handle and the real speed
// agree: 0.2 of 30 is 6 degrees per second.
constexpr float k_start_orbit_fraction = 0.2f;

// Makes a new material on each call, so objects meant to share one must be given the same returned
// reference, as the crates are.
MaterialRef textured(std::string name, Color color, std::string texture, Vec2 scale = {1, 1}) {
  MaterialRef m = Material::make(std::move(name), color);
  m->texture = std::move(texture);
  m->texture_scale = scale;
  return m;
}

// The material goes in as a shared one, so meshes given the same reference keep using a single
// material. The only parent passed in this scene is "Crates", which is left at its default
// transform, so positions read the same with or without it.
MeshRenderer& add_mesh(Engine& engine, const std::string& name, MeshKind kind, Vec3 position, Vec3 scale,
                       const MaterialRef& material, Transform* parent = nullptr) {
  Object& o = engine.create_object(name, parent);
  o.transform().set_position(position);
  o.transform().set_local_scale(scale);
  MeshRenderer& r = o.add_component<MeshRenderer>();
  r.mesh = kind;
  r.set_shared_material(material);
  return r;
}

// The render settings are an engine service rather than part of the scene, so they are reset
// before this scene's values go in; a field not set here then has its default and not a value left
// by another scene.
void build_world(Engine& engine) {
  RenderSettings& look = engine.service<RenderSettings>();
  look.reset();
  look.sky_color = {0.53f, 0.69f, 0.89f, 1.0f};
  look.ambient_color = {0.36f, 0.38f, 0.44f, 1.0f};
  look.fog = true;
  look.fog_mode = FogMode::ExponentialSquared;
  // The far ground melts into a haze a little paler than the sky, so there is no hard horizon.
  look.fog_density = 0.022f;
  look.fog_color = {0.66f, 0.75f, 0.87f, 1.0f};

  Object& sun = engine.create_object("Sun");
  Light& light = sun.add_component<Light>();
  light.intensity = 1.05f;
  // From behind the camera's left shoulder and high up: the faces towards -Z and the tops
  // catch the sun, the +X faces stay in shade.
  sun.transform().set_rotation(look_rotation(glm::normalize(Vec3(0.41f, -0.77f, 0.49f))));

  add_mesh(engine, "Ground", MeshKind::Plane, {0, 0, 0}, {24, 1, 24},
           textured("Ground", {0.62f, 0.66f, 0.55f, 1}, "checker", {60, 60}));

  // One shared crate material: the renderer draws all of these with one instanced call.
  const MaterialRef crate = textured("Crate", {0.78f, 0.66f, 0.48f, 1}, "concrete");
  Object& crates = engine.create_object("Crates");
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      const float size = 1.0f + 0.2f * static_cast<float>((row + col) % 3);
      // Columns run from x -6 to 6 and rows from z 6 to 11. The size cycles through 1.0, 1.2 and
      // 1.4, and y is half of it so that each crate rests on the ground: row 1, column 1 gives
      // size 1.4 at (-3, 0.7, 8.5).
      const Vec3 at{-6.0f + 3.0f * static_cast<float>(col), size * 0.5f, 6.0f + 2.5f * static_cast<float>(row)};
      add_mesh(engine, "Crate" + std::to_string(row * 5 + col), MeshKind::Box, at, Vec3(size), crate,
               &crates.transform());
    }
  }
  add_mesh(engine, "Stack0", MeshKind::Box, {-2.6f, 0.5f, 0.4f}, Vec3(1.0f), crate, &crates.transform());
  add_mesh(engine, "Stack1", MeshKind::Box, {-2.6f, 1.5f, 0.4f}, Vec3(1.0f), crate, &crates.transform());

  // Plain colour, no texture: its lit and shaded faces are easy to tell apart.
  add_mesh(engine, "HeroCrate", MeshKind::Box, {0, 1, 0}, Vec3(2.0f), Material::make("Hero", {0.86f, 0.42f, 0.18f, 1}));

  const MaterialRef stone = textured("Stone", {0.7f, 0.7f, 0.72f, 1}, "noise", {1, 2});
  // The low bit of i picks the side and the high bit the end: 0 is (-12, -11), 1 is (12, -11), 2
  // is (-12, 15) and 3 is (12, 15). Each is about 17.7 from the orbit centre at (0, 2), against an
  // orbit radius of 14.
  for (int i = 0; i < 4; ++i) {
    // Outside the camera's circle, so they frame the yard without ever blocking the view.
    const float x = i % 2 ? 12.0f : -12.0f, z = i / 2 ? 15.0f : -11.0f;
    add_mesh(engine, "Pillar" + std::to_string(i), MeshKind::Cylinder, {x, 2.0f, z}, {1.2f, 2.0f, 1.2f}, stone);
  }

  const MaterialRef blue = Material::make("TeamBlue", {0.22f, 0.42f, 0.85f, 1});
  const MaterialRef red = Material::make("TeamRed", {0.82f, 0.22f, 0.2f, 1});
  // The entries refer to the blue and red references above instead of copying them, so those two
  // must stay alive as long as the array is used.
  const struct {
    Vec3 at;
    const MaterialRef& material;
  } figures[] = {{{-4.5f, 0.9f, -1.5f}, blue}, {{-6.5f, 0.9f, 2.0f}, blue}, {{4.0f, 0.9f, -2.5f}, red}, {{6.0f, 0.9f, 3.0f}, red}};
  for (int i = 0; i < 4; ++i) {
    add_mesh(engine, "Figure" + std::to_string(i), MeshKind::Capsule, figures[i].at, Vec3(0.9f), figures[i].material);
  }

  MaterialRef glass = Material::make("Glass", {0.6f, 0.85f, 1.0f, 0.35f});
  glass->blend = MaterialBlend::Transparent;
  add_mesh(engine, "GlassBox", MeshKind::Box, {3.2f, 0.75f, 1.2f}, Vec3(1.5f), glass);

  MaterialRef core = Material::make("Emitter", {0.1f, 0.15f, 0.2f, 1});
  core->emissive_color = {0.2f, 0.9f, 1.0f, 1};
  const Vec3 emitter{0, 5.0f, 9.0f};
  add_mesh(engine, "Emitter", MeshKind::Sphere, emitter, Vec3(1.2f), core);

  Object& beam_object = engine.create_object("Beam");
  LineRenderer& beam = beam_object.add_component<LineRenderer>();
  MaterialRef beam_look = textured("Beam", {0.35f, 0.95f, 1.0f, 0.9f}, "beam");
  beam_look->blend = MaterialBlend::Additive;
  beam.set_shared_material(beam_look);
  // Starts at the emitter's centre, bends once in the air and ends just above the ground.
  beam.positions = {emitter, {-3.0f, 2.5f, 3.0f}, {-8.0f, 0.3f, -3.0f}};
  beam.set_width(0.35f);
  // Set after set_width so that this value stands at the far end: the beam narrows from 0.35 to
  // 0.15.
  beam.end_width = 0.15f;
  beam.texture_scale = {0.5f, 1.0f};

  Object& camera_object = engine.create_object("Main Camera");
  camera_object.set_tag(k_main_camera_tag);
  Camera& camera = camera_object.add_component<Camera>();
  camera.field_of_view = 60.0f;
  camera.far_clip_plane = 200.0f;
  ShowcaseDirector& director = camera_object.add_component<ShowcaseDirector>();
  // Puts the camera on its circle at once, so it already has a proper view before the director's
  // start has run.
  director.place_camera();
}

// Lays out the panel at the top left and the ring at the top right. The director must exist
// already, since its object is stored as the target of the button and the slider.
void build_ui(Engine& engine, ShowcaseDirector& director) {
  Object& events = engine.create_object("EventSystem");
  events.add_component<EventSystem>();

  Object& canvas_object = engine.create_object("Canvas");
  Canvas& canvas = canvas_object.add_component<Canvas>();
  canvas.set_match_width_or_height(0.5f);
  RectTransform::of(canvas_object);
  Transform& root = canvas_object.transform();

  const auto rounded = Sprite::make_shape(SpriteShape::RoundedRect, {100, 100}, "Rounded");
  const auto circle = Sprite::make_shape(SpriteShape::Circle, {100, 100}, "Circle");

  RectTransform& panel = ui_element(engine, "Panel", root, {0, 1}, {40, -40}, {700, 330});
  Image& panel_image = panel.game_object().add_component<Image>();
  panel_image.sprite = rounded;
  panel_image.color = {0.08f, 0.10f, 0.14f, 0.82f};

  RectTransform& title = ui_element(engine, "Title", panel.transform(), {0, 1}, {30, -20}, {640, 80});
  add_text(title.game_object(), "Ironhollow Front", 56, TextAnchor::MiddleLeft, Color::white());
  RectTransform& arabic = ui_element(engine, "TitleArabic", panel.transform(), {0, 1}, {30, -105}, {640, 80});
  // Right-aligned in a box as wide as the English title's, since Arabic reads from right to left.
  add_text(arabic.game_object(), "جبهة آيرونهولو", 48, TextAnchor::MiddleRight, {1.0f, 0.85f, 0.55f, 1});

  RectTransform& button_rect = ui_element(engine, "Swap", panel.transform(), {0, 1}, {30, -215}, {260, 84});
  Image& button_image = button_rect.game_object().add_component<Image>();
  button_image.sprite = rounded;
  button_image.color = {0.16f, 0.62f, 0.34f, 1};
  Button& button = button_rect.game_object().add_component<Button>();
  // The text must match a name registered in ShowcaseDirector::bind.
  button.on_click.add_message_listener(director.game_object(), "swap_material");
  RectTransform& label = ui_element(engine, "Label", button_rect.transform(), {0.5f, 0.5f}, {0, 0}, {240, 70});
  add_text(label.game_object(), "Swap", 36, TextAnchor::MiddleCenter, Color::white());

  RectTransform& slider_rect = ui_element(engine, "Speed", panel.transform(), {0, 1}, {330, -242}, {340, 30});
  Image& track = slider_rect.game_object().add_component<Image>();
  track.sprite = rounded;
  track.color = {0.25f, 0.27f, 0.30f, 1};
  Object& fill_area = engine.create_object("Fill Area", &slider_rect.transform());
  RectTransform::of(fill_area).stretch_to_parent();
  Object& fill = engine.create_object("Fill", &fill_area.transform());
  RectTransform& fill_rect = RectTransform::of(fill);
  fill_rect.stretch_to_parent();
  Image& fill_image = fill.add_component<Image>();
  fill_image.sprite = rounded;
  fill_image.color = {0.95f, 0.6f, 0.15f, 1};
  // Lets a press on the filled part go through to the track below it.
  fill_image.raycast_target = false;
  Object& handle = engine.create_object("Handle", &slider_rect.transform());
  RectTransform& handle_rect = RectTransform::of(handle);
  handle_rect.size_delta = {44, 14};
  Image& handle_image = handle.add_component<Image>();
  handle_image.sprite = circle;
  Slider& slider = slider_rect.game_object().add_component<Slider>();
  slider.fill_rect = fill_rect;
  slider.handle_rect = handle_rect;
  slider.target_graphic = handle_image;
  // Shows the starting speed without sending set_orbit_speed; the director sets the same fraction
  // itself in start.
  slider.set_value_without_notify(k_start_orbit_fraction);
  slider.on_value_changed.add_message_listener(director.game_object(), "set_orbit_speed");

  // Seven tenths of a ring, filled clockwise from the top.
  RectTransform& ring = ui_element(engine, "Ring", root, {1, 1}, {-60, -60}, {200, 200});
  Image& ring_image = ring.game_object().add_component<Image>();
  ring_image.sprite = circle;
  ring_image.type = ImageType::Filled;
  ring_image.set_fill_method(FillMethod::Radial360);
  ring_image.set_fill_origin(static_cast<int>(Origin360::Top));
  ring_image.fill_clockwise = true;
  ring_image.set_fill_amount(0.7f);
  ring_image.color = {0.95f, 0.55f, 0.12f, 1};
  ring_image.raycast_target = false;
  RectTransform& ring_label = ui_element(engine, "RingLabel", ring.transform(), {0.5f, 0.5f}, {0, 0}, {160, 60});
  // Fixed text, not read from the ring: it has to be changed together with the fill amount of 0.7.
  add_text(ring_label.game_object(), "70%", 40, TextAnchor::MiddleCenter, Color::white());
}

}  // namespace

// The order matters: build_world creates the director on the camera, the lookup finds it there,
// and build_ui dereferences it.
void build_showcase(Engine& engine) {
  build_world(engine);
  ShowcaseDirector* director = engine.find_object_of_type<ShowcaseDirector>(true);
  build_ui(engine, *director);
  Object& app = engine.create_object("App");
  AppCoreControl& control = app.add_component<AppCoreControl>();
  control.showFps = true;
  control.pauseOnFocusLoss = true;
  control.enableVsync = true;
  control.frameRateLimit = 90;
}

// These names are the link between the widgets and the methods; renaming one means changing the
// listener in build_ui too.
void ShowcaseDirector::bind(MessageTable& t) {
  t.on("set_orbit_speed", &ShowcaseDirector::set_orbit_speed);
  t.on("swap_material", &ShowcaseDirector::swap_material);
}

// Replaces whatever orbit_speed held before, so that the motion matches the slider's first
// position.
void ShowcaseDirector::start() {
  orbit_speed = k_start_orbit_fraction * k_max_orbit_speed;
  place_camera();
}

// The step is scaled by the frame time, so the speed does not depend on the frame rate, and fmod
// keeps the angle small: 359.9 plus 0.3 becomes 0.2. At speed 0 the camera is not placed again, so
// a change to the orbit's centre, radius or height shows only once it moves or place_camera is
// called.
void ShowcaseDirector::update() {
  if (orbit_speed == 0) return;
  orbit_angle = std::fmod(orbit_angle + orbit_speed * Time::delta_time(), 360.0f);
  place_camera();
}

// With the default orbit, angle 0 gives (0, 7, -12) and angle 90 gives (14, 7, 2). The position is
// set before look_at, because the aim is taken from where the camera stands.
void ShowcaseDirector::place_camera() {
  const float a = glm::radians(orbit_angle);
  transform().set_position(orbit_centre + Vec3(std::sin(a) * orbit_radius, orbit_height, -std::cos(a) * orbit_radius));
  transform().look_at(orbit_centre);
}

// The fraction is clamped first: 0.5 gives 15 degrees per second, 1.7 gives 30, and anything below
// 0 gives 0, which makes update hold the camera still.
void ShowcaseDirector::set_orbit_speed(float fraction) {
  orbit_speed = std::clamp(fraction, 0.0f, 1.0f) * k_max_orbit_speed;
}

// Finds the crate by its path on each press, so it must keep the name "HeroCrate" and stay at the
// scene root. If the crate or its renderer is gone, nothing changes and the press is not counted.
void ShowcaseDirector::swap_material() {
  Object* hero = game_object().engine().find_path("/HeroCrate");
  MeshRenderer* renderer = hero ? hero->get_component<MeshRenderer>() : nullptr;
  if (!renderer) return;
  // Two looks that differ in colour, texture and glow, so a swap is plain to see.
  ++swaps_;
  // The count starts at 0 with the plain look from build_world, so odd presses give the stripes
  // and even ones bring the plain look back.
  if (swaps_ % 2) {
    MaterialRef lit = textured("HeroStriped", {0.95f, 0.85f, 0.3f, 1}, "stripes");
    lit->emissive_color = {0.25f, 0.18f, 0.0f, 1};
    renderer->set_material(lit);
  } else {
    // Repeats the colour used in build_world; the two must be changed together for the crate to
    // return to its first look.
    renderer->set_material(Material::make("Hero", {0.86f, 0.42f, 0.18f, 1}));
  }
}

}  // namespace ih
