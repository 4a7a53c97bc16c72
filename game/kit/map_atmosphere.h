#pragma once
// MapAtmosphere: a map's ambient light, fog and sky, applied whenever the map's root becomes
// active, so a scene may hold several maps and show whichever one it switches on.
#include "engine/core/component.h"
#include "game/kit/environment_catalog.h"

namespace ih {

class MapAtmosphere : public Component {
  IH_COMPONENT(MapAtmosphere)

 public:
  MapLighting lighting;

 protected:
  void on_enable() override;
};

}  // namespace ih
