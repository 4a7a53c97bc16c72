#pragma once
// preloadingscene: the controller of the boot scene. It writes the first-start defaults, asks
// once for the advertising consent, starts the ad services and loads "main_menu" in the
// background, holding its activation until the boot screen calls now_start.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"

namespace ih {

class AsyncOperation;

class preloadingscene : public Component {
  IH_COMPONENT(preloadingscene)

 public:
  /// Scene loaded behind the boot screen.
  static constexpr const char* k_next_scene = "main_menu";

  /// First levels that get a fail counter at first start.
  static constexpr int k_fail_counted_levels = 5;

  bool can_show_direct_rate_us = false;  ///< first-start rate prompt key: 1 when set, else -1
  static bool ignore_country;            ///< run-wide copy of can_ignour_country
  bool can_ignour_country = false;       ///< true in testing mode only
  bool doNotIncreaseCoins = false;       ///< testing mode starts with 20 coins instead of 999999
  bool doNotAlterDateChecker = false;    ///< testing mode leaves the release-date gate alone
  Ref<Object> ads_obj;                   ///< the persistent ads object (found by tag when empty)
  Ref<Object> loading_panel;             ///< the boot screen shown while the menu loads
  Ref<Object> dialog;                    ///< the consent dialog
  std::shared_ptr<AsyncOperation> asyncOperation;  ///< the held load of "main_menu"
  Ref<Object> date_checker;              ///< carries the release-date gate
  int default_coins = 10;                ///< coins written at first start

  /// The consent dialog's answer: true agrees, false declines; both go on the same way.
  void yes_consent(bool temp);
  /// Lets the held main-menu load take over once it has finished loading.
  void now_start();
  /// Starts the ad services, then shows the boot screen.
  void consent_taken();
  /// Switches the boot screen on.
  void start_loading();
  /// Writes the first-start defaults (each only when absent, "weapons_unlocked_1" always).
  void set_player_prefs();
  /// Development builds: more coins, the country condition and release-date gate relaxed.
  void MakeTestingModeEnable();

  /// Puts the run-wide flag back to its start value (a new run).
  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

 protected:
  void awake() override;
  void start() override;

 private:
  /// Hands the consent answer to the ad network as its "gdpr" metadata.
  void give_consent_to_network(bool consented);
  static void bind(MessageTable& t);
};

}  // namespace ih
