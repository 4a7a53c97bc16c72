#pragma once
// sprite_switch: the on/off look of a music or sound button: exactly one of two objects is
// shown, matching the stored switch. At start the sound switch decides the look of every
// such button, a music button too, until its first press.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Object;

class sprite_switch : public Component {
  IH_COMPONENT(sprite_switch)

 public:
  // Received from the music and sound buttons it dresses.
  static constexpr const char* k_sprite_swap = "sprite_swap";
  static constexpr const char* k_sprite_swap2 = "sprite_swap2";

  Ref<Object> On;
  Ref<Object> Off;

  /// Shows the look that matches "Music" (message "sprite_swap").
  void sprite_swap();
  /// Shows the look that matches "Sound" (message "sprite_swap2").
  void sprite_swap2();

 protected:
  void start() override;

 private:
  static void bind(MessageTable& t);
  void show_muted(bool muted);
};

}  // namespace ih
