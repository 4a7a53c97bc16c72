#pragma once
// The house interstitial's run-wide flag: true while one of the game's own full-screen ads is
// on screen. Menu animations hold still meanwhile and pick up again once it is gone.
namespace ih {

struct Custom_Interstitial {
  static bool custom_ins_started;
};

}  // namespace ih
