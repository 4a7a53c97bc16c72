#pragma once
// The armory's 3D showcase: a camera of its own that draws only the weapon models, over the
// whole screen on a dark backdrop, and one slowly turning model per weapon display, kept
// where that display's stage is on screen and sized to fit it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Camera;
class Engine;
class Object;
class RectTransform;
struct WeaponSpec;

/// ShowcaseStage: places its object (a model's turntable) on the camera's view under the
/// middle of a UI rectangle, `distance` in front of the camera, scaled so that the model fills
/// `fill_length` of the rectangle's width with its length or `fill_height` of its height with
/// its height, whichever comes first (it looms larger when it turns towards the camera).
class ShowcaseStage : public Component {
  IH_COMPONENT(ShowcaseStage)

 public:
  Ref<RectTransform> stage;
  Ref<Camera> camera;
  float distance = 3.0f;
  float fill_length = 0.85f;
  float fill_height = 0.65f;
  float model_length = 1.0f;  ///< metres, unscaled: the longer of its two horizontal sizes
  float model_height = 1.0f;  ///< metres, unscaled

 protected:
  void late_update() override;
};

/// The showcase camera, switched off (the weapon panel switches it with itself).
Camera& build_showcase_camera(Engine& engine);

/// The turning model of `weapon`, kept on `stage`, switched off. Returns the turntable, which
/// a drag on the stage turns.
Object& build_showcase_model(Engine& engine, const WeaponSpec& weapon, Camera& camera, RectTransform& stage);

}  // namespace ih
