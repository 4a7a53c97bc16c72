#pragma once
// Audio and language switches that live for the whole run. The component reads the saved
// mute switches when it is created.
#include "engine/core/component.h"
#include "engine/core/run_state.h"

namespace ih {

class GameManager1 : public Component {
  IH_COMPONENT(GameManager1)

  static bool isMusicMute;
  static bool isSoundMute;
  static float music_volume;           // 0..1
  static float sound_volume;           // 0..1
  static int lang_int;                 // mirror of "lang_int"
  static bool make_weapon_selection;   // open the level selection when the menu next starts
  static float PLayerSen;              // reserved

  static void reset_run_state();
  /// The fields as `state` lists them ("GameManager1.isMusicMute"...).
  static void list_run_state(Engine& engine, StateListing& out);

 protected:
  void awake() override;
};

}  // namespace ih
