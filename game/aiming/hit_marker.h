#pragma once
// HitMarker: four ticks round the crosshair that flash when one of the player's shots lands:
// a quick white tick for a hit, a bigger red cross that lingers for a kill. It listens to the
// kit's hook for the player's landed hits while it is enabled.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Image;

class HitMarker : public Component {
  IH_COMPONENT(HitMarker)

 public:
  Color hit_color{1.0f, 1.0f, 1.0f, 1.0f};
  Color kill_color{1.0f, 0.15f, 0.1f, 1.0f};
  /// Seconds a hit and a kill show.
  float hit_seconds = 0.22f;
  float kill_seconds = 0.55f;
  /// Distance of the ticks from the centre and their length, canvas units.
  float radius = 15.0f;
  float tick_length = 11.0f;

  /// One of the player's shots landed; `killed` when it was the killing blow.
  void show(bool killed);
  /// What shows now: nothing, a hit or a kill.
  enum class Showing { Nothing, Hit, Kill };
  Showing showing() const;

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  void place(float alpha);

  std::vector<Ref<Image>> ticks_;
  float left_ = 0.0f;
  float length_ = 0.0f;
  bool kill_ = false;
};

}  // namespace ih
