#pragma once
// store_item_controller: the mission's consumables: reads the medical kits, air strikes and
// shields owned from the preference store, reports them to the HUD, heals the player with a
// kit and launches a paid air strike. Its object is tagged "store_item_controller".
#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace ih {

class InGameGUI;

class store_item_controller : public Component {
  IH_COMPONENT(store_item_controller)

 public:
  Ref<Object> player;                 ///< the "Player" root (its FpsPlayer heals)
  Ref<InGameGUI> gui_script;
  int air_strike_count = 0;
  int medic_pack_count = 0;
  int shield_count = 0;
  Prefab jet;                         ///< the strike aircraft
  Ref<Object> HeliAirStrikeSpawnPos;
  Ref<Object> HeliAirStrikeDestPos;
  Ref<Object> MedicMessagePanel;

  void set_player_prefs();
  void calculate_variable_values();
  void set_gui_values();
  void bombard_enemies();
  void consume_air_strike();
  void use_medic_kit();
  void OffOanel();

 protected:
  void awake() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
