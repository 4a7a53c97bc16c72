#pragma once
// The house interstitial's run-wide flag: true while one of the game's own full-screen ads is
// on screen. Menu animations hold still meanwhile and pick up again once it is gone.
#include "engine/core/run_state.h"

namespace ih {

struct Custom_Interstitial {
  static bool custom_ins_started;

  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);
};

}  // namespace ih
