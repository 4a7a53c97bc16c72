/*
 * Assembles HUD element trees, attaches the components that drive them and wires those components
 * to the images and transforms they change. Each builder works from the outer element inwards,
 * because a child needs its parent's transform and a component needs the finished parts it refers
 * to. Components that live on a shared object, the HUD canvas or the player root, are looked up
 * first and added only when absent, so a repeated build reuses them. The returned structs hold
 * plain references to what was built and own nothing.
 */
#include "game/aiming/hud_widgets.h"

#include <memory>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "game/aiming/MakeCrossHairRed.h"
#include "game/aiming/PlayerSpeedSlider.h"
#include "game/aiming/RadarHandler.h"
#include "game/aiming/RadarOverlay.h"
#include "game/aiming/crosshair_shape.h"
#include "game/aiming/hit_marker.h"
#include "game/aiming/radial_slider_zoom.h"
#include "game/kit/player/player_motor.h"
#include "game/loadout/DamageIndicatorOverlay.h"
#include "game/loadout/bl_DamageCallback.h"
#include "game/ui/ui_builders.h"

namespace ih {

namespace {

// Adds an image that ignores raycasts, so decoration does not take presses meant for what lies
// under it. A caller that wants presses has to switch raycast_target back on, as the zoom slider's
// backing does.
Image& shape_image(Object& o, SpriteShape shape, Vec2 native, const char* name, Color color) {
  Image& image = o.add_component<Image>();
  image.sprite = Sprite::make_shape(shape, native, name);
  image.color = color;
  image.raycast_target = false;
  return image;
}

/// A full ring of `thickness` (a fraction of the radius).
SpriteRef ring_sprite(const char* name, Vec2 native, float thickness) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->shape = SpriteShape::Arc;
  sprite->native_size = native;
  sprite->arc_degrees = 360.0f;
  sprite->thickness = thickness;
  return sprite;
}

// Both the anchor and the offset are fixed to the parent's middle, so only the size varies.
RectTransform& centred(Engine& engine, const char* name, Transform& parent, Vec2 size) {
  return ui_element(engine, name, parent, {0.5f, 0.5f}, {0, 0}, size);
}

}  // namespace

RadarWidget build_radar(Engine& engine, Transform& hud_canvas_root, Vec2 anchor, Vec2 position,
                        float diameter) {
  const Vec2 size{diameter, diameter};
  RectTransform& root = ui_element(engine, "HudNavigationCanvas", hud_canvas_root, anchor, position, size);
  RectTransform& content = centred(engine, "Radar", root.transform(), size);
  shape_image(content.game_object(), SpriteShape::Circle, size, "RadarBacking", {0.04f, 0.10f, 0.08f, 0.62f});
  // One ring sprite serves both the rim and the range ring; assigning it replaces the plain arc
  // that shape_image has just made.
  const SpriteRef ring = ring_sprite("RadarRing", size, 0.03f);
  shape_image(centred(engine, "Rim", content.transform(), size).game_object(), SpriteShape::Arc, size,
              "RadarRim", {0.45f, 0.85f, 0.55f, 0.55f}).sprite = ring;
  shape_image(centred(engine, "RangeRing", content.transform(), size * 0.5f).game_object(), SpriteShape::Arc,
              size * 0.5f, "RadarRangeRing", {0.45f, 0.85f, 0.55f, 0.3f}).sprite = ring;
  // Straight ahead is up: a thin line from the centre toward the top edge.
  shape_image(ui_element(engine, "Ahead", content.transform(), {0.5f, 0.5f}, {0, diameter * 0.25f},
                         {3, diameter * 0.5f}).game_object(),
              SpriteShape::Rect, {3, 100}, "RadarAhead", {0.45f, 0.85f, 0.55f, 0.35f});
  // The blips' root is created before the player mark, so the mark is drawn over any blip near the
  // centre.
  RectTransform& dots = centred(engine, "Blips", content.transform(), size);
  shape_image(centred(engine, "PlayerMark", content.transform(), {16, 16}).game_object(), SpriteShape::Circle,
              {16, 16}, "RadarPlayer", {1, 1, 1, 0.95f});

  RadarOverlay& overlay = root.game_object().add_component<RadarOverlay>();
  overlay.content = Ref<Object>(content.game_object());
  overlay.dots_root = Ref<RectTransform>(dots);
  // Half a dot and 4 more units are taken off the radius, so a dot centred at rim_radius still
  // ends 4 units inside the radar's edge.
  overlay.rim_radius = diameter * 0.5f - overlay.dot_size * 0.5f - 4.0f;

  Object& hud = hud_canvas_root.game_object();
  // An existing handler is kept and pointed at the new radar, so building a second radar moves the
  // handler over to it.
  RadarHandler* handler = hud.get_component<RadarHandler>();
  if (!handler) handler = &hud.add_component<RadarHandler>();
  handler->Radar = Ref<Object>(root.game_object());
  return {root.game_object(), overlay, *handler};
}

ZoomSliderWidget build_zoom_slider(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position,
                                   float diameter) {
  const Vec2 size{diameter, diameter};
  RectTransform& root = ui_element(engine, "ZoomSlider", parent, anchor, position, size);
  // The whole square takes the press that arms the slider; it is drawn faintly.
  Image& backing = shape_image(root.game_object(), SpriteShape::Circle, size, "ZoomBacking", {0, 0, 0, 0.18f});
  // Undoes the raycast setting from shape_image; without it the press that arms the slider would
  // not land on this image.
  backing.raycast_target = true;

  // The track and the bar share this sprite and the same radial fill settings, so the bar lies
  // exactly over the track whatever its fill amount.
  const SpriteRef track_sprite = ring_sprite("ZoomTrack", size, 0.16f);
  Image& track = shape_image(centred(engine, "Track", root.transform(), size).game_object(), SpriteShape::Arc,
                             size, "ZoomTrack", {1, 1, 1, 0.22f});
  track.sprite = track_sprite;
  track.type = ImageType::Filled;
  track.set_fill_method(FillMethod::Radial360);
  track.set_fill_origin(static_cast<int>(Origin360::Top));
  track.fill_clockwise = true;
  // The track shows the whole range: 155 / 360 is a fill of about 0.43, the limit that
  // value_change approaches as the value nears 100.
  track.set_fill_amount(radial_slider_zoom::k_arc_degrees / 360.0f);

  Image& bar = shape_image(centred(engine, "Bar", root.transform(), size).game_object(), SpriteShape::Arc, size,
                           "ZoomBar", {0.93f, 0.62f, 0.16f, 0.95f});
  bar.sprite = track_sprite;
  bar.type = ImageType::Filled;
  bar.set_fill_method(FillMethod::Radial360);
  bar.set_fill_origin(static_cast<int>(Origin360::Top));
  bar.fill_clockwise = true;
  // The bar starts empty, which matches a zoom value of 0.
  bar.set_fill_amount(0.0f);

  RectTransform& knob = centred(engine, "Knob", root.transform(), size);
  const float knob_size = diameter * 0.2f;
  // The ring is 0.16 of the radius thick, so its middle lies 0.08 in from the edge. For a diameter
  // of 220 that gives 110 * 0.92 = 101.2 units.
  const float radius = diameter * 0.5f * (1.0f - 0.08f);
  // The face starts straight above the centre, which is where value_change puts it for a value of
  // 0.
  RectTransform& face = ui_element(engine, "Face", knob.transform(), {0.5f, 0.5f}, {0, radius},
                                   {knob_size, knob_size});
  shape_image(face.game_object(), SpriteShape::Circle, {knob_size, knob_size}, "ZoomKnob", {1, 1, 1, 0.95f});

  radial_slider_zoom& slider = root.game_object().add_component<radial_slider_zoom>();
  slider._bar = Ref<Image>(bar);
  slider.button = Ref<RectTransform>(knob);
  slider.knob_face = Ref<RectTransform>(face);
  // This has to be the radius the face was placed at, or the knob would jump off the ring on the
  // first value change.
  slider.knob_radius = radius;
  return {root.game_object(), slider};
}

SpeedSliderWidget build_speed_slider(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position,
                                     Vec2 size, PlayerMotor* walker) {
  Slider& slider = ui_slider(engine, "SpeedSlider", parent, anchor, position, size);
  Object& area = slider.game_object();
  PlayerSpeedSlider& speed = area.add_component<PlayerSpeedSlider>();
  speed.PlayerWalker = Ref<PlayerMotor>(walker);
  // The slider reports by message name to its own object, where the speed component has just been
  // added.
  slider.on_value_changed.add_message_listener(area, "OnSliderChange");
  return {area, slider, speed};
}

DamageOverlayWidget build_damage_overlay(Engine& engine, Transform& hud_canvas_root, Object& player_root) {
  Object& root = engine.create_object("DamageOverlay", &hud_canvas_root);
  RectTransform::of(root).stretch_to_parent();
  Object& flash_object = engine.create_object("DamageFlash", &root.transform());
  RectTransform::of(flash_object).stretch_to_parent();
  // The flash starts with alpha 0 on an inactive object, so showing it takes both activating the
  // object and raising the alpha.
  Image& flash = shape_image(flash_object, SpriteShape::Rect, {100, 100}, "DamageFlash", {0.75f, 0.02f, 0.0f, 0.0f});
  flash_object.set_active(false);
  DamageIndicatorOverlay& overlay = root.add_component<DamageIndicatorOverlay>();
  overlay.flash = Ref<Image>(flash);
  // The damage tracker sits on the player and not on the overlay, so a rebuilt HUD finds the one
  // already there.
  bl_DamageCallback* callback = player_root.get_component<bl_DamageCallback>();
  if (!callback) callback = &player_root.add_component<bl_DamageCallback>();
  return {root, overlay, flash, *callback};
}

MakeCrossHairRed& add_crosshair_aim(Object& player_root, Image& crosshair) {
  MakeCrossHairRed* aim = player_root.get_component<MakeCrossHairRed>();
  if (!aim) aim = &player_root.add_component<MakeCrossHairRed>();
  // Set on every call, so an aiming component that already existed switches to the new crosshair
  // image.
  aim->_CrossHairImage = Ref<Image>(crosshair);
  return *aim;
}

CrosshairWidget build_crosshair(Engine& engine, Transform& parent, Object& player_root) {
  RectTransform& cross = centred(engine, "Crosshair", parent, {18, 18});
  Image& dot = shape_image(cross.game_object(), SpriteShape::Circle, {18, 18}, "Crosshair", {1, 1, 1, 0.9f});
  // The dot has to exist before this call, which hands it over for tinting, and the shape below
  // needs the aiming component returned here.
  MakeCrossHairRed& aim = add_crosshair_aim(player_root, dot);
  CrosshairShape& shape = cross.game_object().add_component<CrosshairShape>();
  shape.aim = Ref<MakeCrossHairRed>(aim);
  // The marker is drawn over the lines, on an element of its own so it keeps its size.
  Object& marker_object = centred(engine, "HitMarker", cross.transform(), {4, 4}).game_object();
  HitMarker& marker = marker_object.add_component<HitMarker>();
  return {cross.game_object(), dot, shape, marker, aim};
}

}  // namespace ih
