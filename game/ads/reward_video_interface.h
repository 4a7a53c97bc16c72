#pragma once
// reward_video_interface: the one component behind every button that offers a reward for
// watching a video: doubled mission coins, a coin gift, five more levels, a weapon, the
// current weapon's ammunition, a medical kit or an air strike (flags set per button; the
// first set flag in that order decides). The button hides itself (or its panel) when no video
// can be shown, asks the ad manager for the video, records itself as the pending reward
// target when the video started, and grants the reward when the video was watched to its end.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class AdManager;
class EnemyWaveSystem;
class InGameGUI;
class Text;
class WeaponHolder;

class reward_video_interface : public Component {
  IH_COMPONENT(reward_video_interface)

 public:
  /// The reward of a button, chosen by its flags.
  enum class Kind { None, DoubleCoins, CoinGift, UnlockLevels, UnlockWeapon, Ammo, Medikit, Airstrike };

  /// Levels one level-unlock video adds.
  static constexpr int k_levels_per_unlock = 5;
  // Messages it receives: the press (its button) and the reward (the ad adapter).
  static constexpr const char* k_double_coins_pressed = "double_coins_pressed";
  static constexpr const char* k_video_ad_completed = "VideoAdCompleted";

  bool is_double_coins = false;
  bool is_any_panel_to_enable = false;
  bool is_medikit_reward = false;
  bool is_Airstrike_reward = false;
  bool random_coins_or_not = false;
  int how_much_coins_to_give = 10;
  int random_range_start = 0;
  int random_range_end = 10;              ///< random gifts stay below this
  Ref<Object> panel_to_enable_for_reward;
  Ref<Text> coins_text;
  Ref<InGameGUI> ingameGUI_script;        ///< filled when doubled coins are paid
  Ref<Object> Ads_Obj;                    ///< the ads object, looked up whenever enabled
  bool IsUnlockLevels = false;
  bool IsUnlockCarsOrWeapons = false;
  bool IsGetAmmoButton = false;
  Ref<Object> PanelToOffAfterAd_GetAmmo;  ///< the ammunition offer this button sits on
  Ref<WeaponHolder> PlayerWeaponComponent;
  Ref<EnemyWaveSystem> WaveSystem;
  Ref<Object> LevelSelection;
  Ref<Object> Weapon_Selection;
  int weapon_number = 1;

  /// The reward kind its flags give (first flag wins).
  Kind kind() const;

  void double_coins_pressed();
  /// Grants the reward; the ad adapter calls it on the pending reward target.
  void VideoAdCompleted();
  void panel_close_button();
  void OffPanelIfAdGetAmmoNotAvailable();
  /// An ammunition button only: the enemies may attack again.
  void MakeEnemiesAllowAttack();

 protected:
  void on_enable() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
  /// Hides what cannot be offered now (offline, or its video not loaded).
  void check_availability();
  AdManager* manager() const;
  void switch_off(const Ref<Object>& object) const;
  void switch_on(const Ref<Object>& object) const;
};

}  // namespace ih
