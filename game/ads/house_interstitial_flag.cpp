#include "game/ads/house_interstitial_flag.h"

#include "engine/core/run_state.h"

namespace ih {

bool Custom_Interstitial::custom_ins_started = false;

namespace {
void reset() { Custom_Interstitial::custom_ins_started = false; }
void list_fields(StateListing& out) {
  out.emplace_back("Custom_Interstitial.custom_ins_started", state_value(Custom_Interstitial::custom_ins_started));
}
const RunState::Registrar k_registrar(&reset, &list_fields);
}  // namespace

}  // namespace ih
