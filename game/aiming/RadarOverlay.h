#pragma once
// RadarOverlay: the campaign's radar on the HUD. Inside a round backing it shows every living
// character tagged "Flesh" as a dot placed by where it stands relative to the player's
// heading (up on the radar is straight ahead), enemies and companions in their own colours;
// those beyond its range sit on the rim. The roster is looked up again every few frames.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Image;
class RectTransform;
class Soldier;

class RadarOverlay : public Component {
  IH_COMPONENT(RadarOverlay)

 public:
  /// One dot as drawn: its offset from the radar's centre in canvas units.
  struct Blip {
    Vec2 position{0, 0};
    bool companion = false;
  };

  /// Whose heading the radar turns with; the object tagged "Player" when left empty.
  Ref<Object> player;
  /// Holds the backing and the dots; hidden outside the campaign when `campaign_only`.
  Ref<Object> content;
  /// The dots are created under it (the radar's own object when left empty).
  Ref<RectTransform> dots_root;
  /// Metres from the player to the rim.
  float range = 80.0f;
  /// Radius of the rim in canvas units; 0 takes half of the radar's smaller side less a dot.
  float rim_radius = 0.0f;
  float dot_size = 14.0f;
  Color enemy_color{0.92f, 0.20f, 0.16f, 1.0f};
  Color companion_color{0.30f, 0.85f, 0.40f, 1.0f};
  /// Frames between two look-ups of the characters.
  int refresh_frames = 5;
  /// Team deathmatch shows no radar.
  bool campaign_only = true;

  /// The dots drawn after the last frame.
  std::vector<Blip> blips() const;
  /// Where a character at `world` shows, relative to a player at `from` facing `forward`.
  Vec2 radar_point(const Vec3& from, const Vec3& forward, const Vec3& world) const;
  /// Rim radius in use.
  float effective_rim_radius() const;

 protected:
  void late_update() override;

 private:
  struct Tracked {
    Ref<Soldier> soldier;
  };
  void refresh_roster();
  Image& dot(size_t index);
  Object* player_object();

  std::vector<Tracked> tracked_;
  std::vector<Ref<Image>> dots_;
  int frames_to_refresh_ = 0;
};

}  // namespace ih
