#pragma once
// radial_slider_zoom: the HUD's touch zoom slider. A touch that goes down on it owns it until
// it lifts; dragging that touch down from where the slider's first touch began turns into a
// zoom value (100 at the bottom edge) that drives the arc and the knob and is broadcast to the
// weapons, with the touch ownership told to the player.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace ih {

class Image;
class RectTransform;

class radial_slider_zoom : public Component, public IPointerDownHandler {
  IH_COMPONENT(radial_slider_zoom)

 public:
  // Sent to the player; nothing answers them.
  static constexpr const char* k_do_not_move = "do_not_move";
  static constexpr const char* k_now_move = "now_move";

  /// Widest arc, in degrees, that the slider's full range fills.
  static constexpr float k_arc_degrees = 155.0f;

  Ref<Image> _bar;
  Ref<RectTransform> button;
  float _value = 0;
  bool can_save_value = false;
  int slider_finger_id = -1;
  float start_pos_val = 0;
  float final_change = 0;
  bool touch_start = false;
  Ref<Object> player_obj;

  // ---- Ours -------------------------------------------------------------------------------
  /// The knob's face, a child of `button` kept on the arc at `knob_radius` from its centre
  /// (the UI draws no rotation, so the turn is shown by moving the face).
  Ref<RectTransform> knob_face;
  float knob_radius = 0.0f;

  void on_pointer_down(PointerEventData& event) override;
  /// Redraws the arc and the knob for a zoom value; values outside 0..100 (100 included) are
  /// ignored.
  void value_change(float v);
  /// Kept for the scene bindings that name it; does nothing.
  void not_move_at_this_id(int id);

 protected:
  void start() override;
  void late_update() override;

 private:
  static void bind(MessageTable& t);
  float screen_height() const;
  void release();
};

}  // namespace ih
