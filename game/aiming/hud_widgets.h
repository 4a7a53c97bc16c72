#pragma once
// Builders of the aiming widgets of the mission HUD: the radar, the touch zoom slider, the
// movement-speed slider, the damage overlay, and the crosshair with its aiming component and
// hit marker.
#include "engine/core/math.h"

namespace ih {

class CrosshairShape;
class DamageIndicatorOverlay;
class HitMarker;
class Engine;
class Image;
class MakeCrossHairRed;
class Object;
class PlayerMotor;
class PlayerSpeedSlider;
class RadarHandler;
class RadarOverlay;
class Slider;
class Transform;
class bl_DamageCallback;
class radial_slider_zoom;

struct RadarWidget {
  Object& root;            ///< the radar display (the mission's HudNavigationCanvas)
  RadarOverlay& overlay;
  RadarHandler& handler;   ///< on the HUD canvas object, Radar = root
};

struct ZoomSliderWidget {
  Object& root;
  radial_slider_zoom& slider;
};

struct SpeedSliderWidget {
  Object& root;
  Slider& slider;
  PlayerSpeedSlider& speed;
};

struct CrosshairWidget {
  Object& root;            ///< the crosshair object (the player shows and hides it)
  Image& dot;              ///< its centre, which the aiming component tints
  CrosshairShape& shape;   ///< its lines, which open with the weapon's spread
  HitMarker& hit_marker;
  MakeCrossHairRed& aim;   ///< on the player root
};

struct DamageOverlayWidget {
  Object& root;
  DamageIndicatorOverlay& overlay;
  Image& flash;
  bl_DamageCallback& callback;   ///< on the player root
};

/// The round radar under `hud_canvas_root` (the object tagged "HudCanvas"), `diameter` canvas
/// units wide, pinned at `anchor`. Adds the RadarHandler to the HUD canvas object when it has
/// none and points it at the radar.
RadarWidget build_radar(Engine& engine, Transform& hud_canvas_root, Vec2 anchor = {0, 0},
                        Vec2 position = {24, 24}, float diameter = 250.0f);
/// The touch zoom slider: an arc filled from its top clockwise and a knob running along it.
ZoomSliderWidget build_zoom_slider(Engine& engine, Transform& parent, Vec2 anchor = {1, 0.5f},
                                   Vec2 position = {-190, 40}, float diameter = 220.0f);
/// The movement-speed slider (0..1, stored as "PlayerSen"); `walker` may be null.
SpeedSliderWidget build_speed_slider(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position,
                                     Vec2 size, PlayerMotor* walker);
/// The hit indicators and the damage flash over the whole of `hud_canvas_root`, with the
/// player's damage tracker added to `player_root` (the object tagged "Player").
DamageOverlayWidget build_damage_overlay(Engine& engine, Transform& hud_canvas_root, Object& player_root);
/// The crosshair's aiming and auto-shoot on the player root, tinting `crosshair`.
MakeCrossHairRed& add_crosshair_aim(Object& player_root, Image& crosshair);
/// The crosshair at the centre of `parent`: its dot, the lines that open with the spread, the
/// hit marker, and the aiming component on `player_root`.
CrosshairWidget build_crosshair(Engine& engine, Transform& parent, Object& player_root);

}  // namespace ih
