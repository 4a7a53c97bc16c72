#pragma once
// GiftPanelController: a gift-weapon panel of the results screen. When the panel opens it
// shows its crate and, after `time` seconds, hands over from the panel's entry animation to
// the crate's opening animation.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class GiftPanelController : public Component {
  IH_COMPONENT(GiftPanelController)

 public:
  /// The crate shown on the panel.
  Ref<Object> Crate;
  /// Seconds (scaled) from the panel opening to the crate opening.
  float time = 0.0f;

  /// Stops the panel's animator and starts the crate's.
  void OpenCrate();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
