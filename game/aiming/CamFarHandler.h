#pragma once
// CamFarHandler: keeps the cull distance of render layer 29 of the camera on its object at
// `Val`, re-applied every frame so a change shows on the next one.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace ih {

class CamFarHandler : public Component {
  IH_COMPONENT(CamFarHandler)

 public:
  /// The layer whose distance it keeps.
  static constexpr int k_layer = 29;

  float Val = -20.0f;
  Ref<Camera> cam;
  std::array<float, k_layer_count> distances{};

 protected:
  void start() override;
  void update() override;

 private:
  void apply();
};

}  // namespace ih
