#pragma once
// timer_counter: the countdown on the house interstitial, a shrinking ring and the seconds
// left, in real time (a paused game does not stop it). It hides itself when the time is up,
// uncovering the interstitial's buttons below.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Image;
class Text;

class timer_counter : public Component {
  IH_COMPONENT(timer_counter)

 public:
  float total_time = 5.0f;  ///< seconds left
  float end_time = 0.0f;    ///< real time at which it ends
  float max_time = 0.0f;    ///< the full length
  Ref<Image> filling_image;
  Ref<Text> counter_text;

 protected:
  void on_enable() override;
  void update() override;
  void on_disable() override { total_time = max_time; }
  void on_destroy() override { total_time = max_time; }
};

}  // namespace ih
