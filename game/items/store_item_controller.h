#pragma once
// store_item_controller: the mission's consumables: reads the medical kits, air strikes and
// shields owned from the preference store, reports them to the HUD, heals the player with a
// kit and launches a paid air strike. Its object is tagged "store_item_controller".
#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace ih {

class FpsPlayer;
class InGameGUI;

class store_item_controller : public Component {
  IH_COMPONENT(store_item_controller)

 public:
  /// What a mission started without the boot scene hands out.
  static constexpr int k_first_air_strikes = 1;
  static constexpr int k_first_medic_packs = 1;
  static constexpr int k_first_shields = 0;
  /// A kit is used only below this share of the maximum hit points.
  static constexpr float k_heal_below_percent = 75.0f;
  /// Hit points one kit gives back.
  static constexpr float k_medic_heal = 50.0f;
  /// Seconds the "health is still high" message stays up.
  static constexpr float k_medic_message_seconds = 2.0f;

  Ref<Object> player;                 ///< the "Player" root (its FpsPlayer heals)
  Ref<InGameGUI> gui_script;
  int air_strike_count = 0;
  int medic_pack_count = 0;
  int shield_count = 0;
  Prefab jet;                         ///< the strike aircraft
  Ref<Object> HeliAirStrikeSpawnPos;
  Ref<Object> HeliAirStrikeDestPos;
  Ref<Object> MedicMessagePanel;

  /// Writes the first-use counts of the keys that are missing.
  void set_player_prefs();
  /// Re-reads the three counts from the store and reports them to the HUD.
  void calculate_variable_values();
  /// Hands the counts to the HUD (when there is one).
  void set_gui_values();
  /// Launches the strike aircraft towards HeliAirStrikeDestPos and pays one strike; refused,
  /// the strike kept, while the player is dead or the mission is over.
  void bombard_enemies();
  /// One strike less (never below 0), stored at once.
  void consume_air_strike();
  /// Heals by 50 below 75 % health and pays a kit; otherwise shows MedicMessagePanel for 2 s.
  /// Refused, the kit kept, while the player is dead or the mission is over.
  void use_medic_kit();
  /// Hides MedicMessagePanel.
  void OffOanel();
  /// A kit or a strike can be used now: the player is alive and the mission not over.
  bool items_usable() const;

 protected:
  void awake() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
  FpsPlayer* fps_player() const;
};

}  // namespace ih
