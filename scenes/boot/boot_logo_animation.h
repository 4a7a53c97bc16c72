#pragma once
// BootLogoAnimation: the boot screen's short logo reveal. Each time it is enabled the logo
// grows into place while the screen's texts fade in; at the end it sends a message (the boot
// controller's "now_start") to its target.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Graphic;

class BootLogoAnimation : public Component {
  IH_COMPONENT(BootLogoAnimation)

 public:
  Ref<Object> logo;                 ///< scaled from start_scale to 1
  std::vector<Ref<Graphic>> fades;  ///< faded in from transparent to their own alpha
  float duration = 0.6f;            ///< seconds of scaled time: short, so the menu is up within a second
  float start_scale = 0.82f;
  Ref<Object> target;               ///< receives `message` when the reveal ends
  std::string message = "now_start";

  /// Whether the last reveal reached its end.
  bool finished() const { return finished_; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  Routine reveal();
  /// Applies the reveal at `t` (0..1).
  void show(float t);

  std::vector<float> alphas_;  // each fade's own alpha, taken when the reveal begins
  bool finished_ = false;
};

}  // namespace ih
