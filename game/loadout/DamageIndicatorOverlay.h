#pragma once
// DamageIndicatorOverlay: the HUD's hit indicators. While enabled it hears the damage hub:
// each indicator request shows a red wedge on a ring around the crosshair in the direction
// of the attacker (seen from the main camera), one wedge per attacker, refreshed by a new
// request and fading out at the end of its TimeToShow; each damage flashes the screen.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/loadout/bl_DamageDelegate.h"

namespace ih {

class Camera;
class Image;
class Text;

class DamageIndicatorOverlay : public Component {
  IH_COMPONENT(DamageIndicatorOverlay)

 public:
  /// One marker as shown now.
  struct MarkerView {
    Ref<Object> sender;
    /// Degrees clockwise from straight ahead (0 ahead, 90 to the right, 180 behind).
    float angle = 0.0f;
    /// Where the wedge stands, from the screen centre, canvas units.
    Vec2 position{0, 0};
    float alpha = 0.0f;
    /// Seconds it has been shown since its last request.
    float age = 0.0f;
  };

  /// Whose view the directions are taken from; the main camera when left empty.
  Ref<Camera> view;
  /// The full-screen flash image (its colour's alpha is driven by the flash).
  Ref<Image> flash;
  /// Radius of the ring the markers stand on, canvas units.
  float ring_radius = 230.0f;
  /// Wedge size when a request leaves it at (0, 0): the width of the crescent and its
  /// thickness, canvas units.
  Vec2 default_size{96, 26};
  /// Degrees of arc a wedge spans.
  float wedge_degrees = 80.0f;
  /// Marker colour when a request's colour has alpha 0.
  Color default_color{0.95f, 0.12f, 0.08f, 0.9f};
  /// The last seconds of a marker's time over which it fades out.
  float fade_seconds = 0.75f;
  /// Most markers on screen; the oldest is reused beyond that.
  int max_markers = 8;
  /// Flash strength right after a hit and how long it takes to fade.
  float flash_alpha = 0.35f;
  float flash_seconds = 0.45f;

  /// A hit indicator request (what the hub's OnIndicator delivers).
  void show_indicator(const bl_IndicatorInfo& info);
  /// A damage on the player: flashes the screen.
  void damage_flash(const bl_DamageInfo& info);
  /// The player's overlay died: one last full flash.
  void died();

  /// Markers on screen now.
  std::vector<MarkerView> markers() const;
  /// Current flash alpha (0 when none).
  float flash_level() const { return flash_level_; }

 protected:
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  struct Marker {
    Ref<Object> sender;
    bool has_sender = false;
    Vec3 from{0, 0, 0};
    float age = 0.0f;
    float time_to_show = 0.0f;
    Color color;
    bool show_distance = false;
    float pivot_size = 0.0f;
    Ref<Image> image;
    Ref<Text> distance;
    float angle = 0.0f;
    Vec2 position{0, 0};
    float alpha = 0.0f;
    float wedge_degrees = 0.0f;
  };
  Marker& take_marker(const bl_IndicatorInfo& info);
  /// Gives a marker's picture the wedge of a request's `size`.
  void shape_wedge(Marker& m, Vec2 size);
  void place(Marker& m, const Camera* cam);
  void apply_flash();

  std::vector<Marker> markers_;
  bl_DamageDelegate::Token indicator_token_ = 0, damage_token_ = 0, die_token_ = 0;
  float flash_level_ = 0.0f;
};

}  // namespace ih
