#pragma once
// StrikeRunMarkers: keeps the strike aircraft's start and destination markers where a called
// strike is seen from the ground: the aircraft comes in from the player's left, crosses the
// sky in front of him low enough to see and leaves to his right, one flight's length
// (speed times lifetime) from start to end.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class StrikeRunMarkers : public Component {
  IH_COMPONENT(StrikeRunMarkers)

 public:
  /// Whose view the run is laid across (the player's camera; the main camera when empty).
  Ref<Object> view;
  /// The start marker (the aircraft is made there, facing along the run) and the end.
  Ref<Object> start_marker;
  Ref<Object> end_marker;
  /// Metres in front of the view the run passes, and above it.
  float ahead = 70.0f;
  float height = 24.0f;
  /// Share of the run flown before it crosses in front of the view.
  float crossing_at = 0.45f;

 protected:
  void late_update() override;
};

}  // namespace ih
