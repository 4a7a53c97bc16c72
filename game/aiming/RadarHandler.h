#pragma once
// RadarHandler: holds the radar display of the HUD canvas (tagged "HudCanvas") for the HUD.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class RadarHandler : public Component {
  IH_COMPONENT(RadarHandler)

 public:
  Ref<Object> Radar;
};

}  // namespace ih
