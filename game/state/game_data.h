#pragma once
// Carries the armory's chosen weapon and its upgrade levels into later screens.
#include "engine/core/run_state.h"
#include "game/state/Singleton.h"

namespace ih {

class game_data : public Singleton<game_data> {
  IH_COMPONENT(game_data)

  static constexpr int k_start_level = 1;
  int ist_clip_size = k_start_level;  // clip-size level of the chosen weapon
  int ist_damage = k_start_level;     // damage level of the chosen weapon
  int zoom = k_start_level;           // third statistic ("_stability") of the chosen weapon

  static game_data& Instance(Engine& engine) { return mInstance(engine); }
  static void set_Instance(Engine& engine, Component* instance) { set_mInstance(engine, instance); }

  /// The chosen weapon number; reading it first writes 1 when nothing was chosen yet.
  int ist_weapon_no() const;
  void set_ist_weapon_no(int weapon) const;

  /// The fields as `state` lists them ("game_data.ist_clip_size"...).
  static void list_run_state(Engine& engine, StateListing& out);
};

}  // namespace ih
