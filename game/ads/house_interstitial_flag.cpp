/*
 * Keeps one static flag shared by the whole run, false until set, with its reset and its state
 * listing.
 */
#include "game/ads/house_interstitial_flag.h"


namespace ih {

bool Custom_Interstitial::custom_ins_started = false;

void Custom_Interstitial::reset_run_state() { custom_ins_started = false; }

void Custom_Interstitial::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("Custom_Interstitial.custom_ins_started", state_value(custom_ins_started));
}

}  // namespace ih
