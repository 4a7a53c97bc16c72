#pragma once
// game_starter: prepares the mission scene when it opens (environment, player, companions,
// first enemies, owned weapons), keeps it frozen behind the start panel until the player
// starts, and during play respawns the player and replaces fallen companions.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "game/ads/screen_ads.h"
#include "game/mission/Env.h"

namespace ih {

class EnemyWaveSystem;
class GameManager;
class InGameGUI;
class WeaponHolder;

class game_starter : public Component {
  IH_COMPONENT(game_starter)

 public:
  // ---- Scene data -------------------------------------------------------------------------
  std::vector<Ref<Object>> Environments;           ///< environment roots, all inactive
  std::vector<Env> EnvironmentsSPawningpoints;     ///< parallel to Environments
  Ref<Object> Player;                              ///< the "Player" root
  Ref<Object> FpsPlayer;                           ///< the kit player under it (inactive at start)
  Prefab PlayersTdm;                               ///< a companion soldier
  Ref<WeaponHolder> WeaponsAvailable;              ///< the player's weapons; slot i = weapon i
  Ref<EnemyWaveSystem> WaveSystem;
  Ref<InGameGUI> ingameguiScript;
  /// The mission manager, whose PlayerCanvas the respawn shows again (found when left empty).
  Ref<GameManager> GameManagerScript;
  Ref<Object> start_panel;
  Ref<Object> LoadOutPanel;
  Ref<Object> HudNavigationCanvas;                 ///< the radar, campaign only
  std::vector<Ref<Object>> OnTdmMode;
  std::vector<Ref<Object>> OffOnTdmMode;
  Ref<Object> JoyStick, WeaponSwitchButton, PauseButton, ZoomButton, JumpButton, CrouchButton;
  Ref<Object> TutorialMian;

  // ---- Chosen environment (copied from its Env) --------------------------------------------
  std::vector<Ref<Object>> SpawningPoints;
  std::vector<Ref<Object>> SniperSpawningPoints;
  std::vector<Ref<Object>> SpawningPointsPlayersTdm;
  std::vector<Ref<Object>> SpawningPointsEnemyTdm;
  std::vector<Ref<Object>> SpawningPointsSniperEnemyTdm;
  std::vector<Ref<Object>> ExploisionBarrelSpawningPoints;
  bool SnipersAllowed = false;
  int PlayerSpawnedPoint = 0;
  bool once_called = false;
  /// Index of the chosen environment (-1 before it is drawn).
  int environment_index = -1;
  /// Companions created in team deathmatch (the first three and every replacement).
  std::vector<Ref<Object>> companions;

  /// Seconds between the end of a death replay and the respawn.
  static constexpr float k_respawn_delay = 2.0f;
  /// Seconds after a team-deathmatch respawn before the controls come back.
  static constexpr float k_canvas_delay = 3.0f;

  /// Starts play; acts only the first time.
  void start_the_game();
  /// The respawn after a death replay (a timed routine in scaled time).
  Routine RespawPlayer();
  /// A companion died in team deathmatch: count it, lose at 40 or send a new one in.
  void CompanionDiedTdm();
  /// Shows the player's controls and crosshair again (3 s after a tdm respawn).
  void OnCanvas();
  /// Re-shows the touch controls and hides the tutorial overlay.
  void WeaponSitched();

  void Show_Banner(BANNERTYPE type) { ads_.Show_Banner(type); }
  void Hide_Banner() { ads_.Hide_Banner(); }
  void show_ad_without_date_checker(INTERSTITIALTYPE type) { ads_.show_ad_without_date_checker(type); }
  void show_ad_with_date_checker(INTERSTITIALTYPE type) { ads_.show_ad_with_date_checker(type); }
  Object* ads_obj() const { return ads_.object(); }

 protected:
  void awake() override;
  void on_enable() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
  /// Draws the environment and copies its point lists.
  void choose_environment();
  /// Puts the player (and in team deathmatch the companions) on the mode's first points and
  /// asks the wave system for the first enemies.
  void place_player();
  /// Turns the campaign player toward the first wave's nearest soldier, onto open ground.
  void face_the_fight();
  /// Marks the gift weapons owned.
  void grant_gift_weapons();
  /// A companion at `point`, with its orientation.
  void spawn_companion(const Object& point);
  /// Counts a death on the player's side as the loss when it reaches the limit.
  bool tdm_lost();
  /// Shows the OnTdmMode objects and hides the OffOnTdmMode ones in team deathmatch; the
  /// reverse in the campaign.
  void show_mode_objects(bool tdm);
  ScreenAds ads_;
};

}  // namespace ih
