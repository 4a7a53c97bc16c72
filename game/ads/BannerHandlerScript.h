#pragma once
// BannerHandlerScript: sits on a panel that shows a banner for a while (the loading panel, a
// mission's start panel) and every 59 frames makes the house banner show again with a newly
// drawn game, or close while the network's own banner is up. The panel's owner clears
// CanDoCHeck once the panel's work is done.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class BannerHandlerScript : public Component {
  IH_COMPONENT(BannerHandlerScript)

 public:
  /// Received from the panel's owner with false when the checks should stop.
  static constexpr const char* k_can_do_check = "CanDoCHeck";
  // Sent to the house banner (its custom_banner_timer).
  static constexpr const char* k_close_btn_banner = "close_btn_banner";
  static constexpr const char* k_on_btn_banner = "on_btn_banner";
  /// Frames from one check to the countdown's restart.
  static constexpr int k_check_frames = 60;

  /// The house banner to drive (its custom_banner_timer component).
  Ref<Component> banner_script;
  bool CanDoCHeck = true;
  int count = k_check_frames;

  void set_can_do_check(bool value) { CanDoCHeck = value; }

 protected:
  void update() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
