#include "app/bootstrap.h"

#include "engine/engine.h"
#include "game/ads/AdManager.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/read_date.h"
#include "game/ads/read_date_starter.h"
#include "game/aiming/Nl_DragObject.h"
#include "game/armory/weapon_selection.h"
#include "game/audio/sound_bank.h"
#include "game/data/game_catalogs.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_layers.h"
#include "game/loadout/bl_DamageDelegate.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/menus/links.h"
#include "game/menus/mission_sel_locking.h"
#include "game/menus/preloadingscene.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManagerFields.h"
#include "game/state/game_data.h"
#include "game/state/player_settings.h"
#include "scenes/scene_registry.h"

namespace ih {

namespace {

/// Every holder of run-wide fields, in the order `state` lists them: the mission and mode
/// fields, the audio and language switches and the armory's choice first, as the saved
/// preferences and run state define them, then the other screens' run-wide flags by subsystem.
std::vector<RunStateHolder> run_wide_state() {
  return {
      {&GameManagerFields::reset_run_state, &GameManagerFields::list_run_state},
      {&GameManager1::reset_run_state, &GameManager1::list_run_state},
      {nullptr, &game_data::list_run_state},
      {&InGameGUI::reset_run_state, &InGameGUI::list_run_state},
      {&Nl_DragObject::reset_run_state, nullptr},
      {&bl_DamageDelegate::reset_run_state, nullptr},
      {&preloadingscene::reset_run_state, &preloadingscene::list_run_state},
      {&links::reset_run_state, nullptr},  // addresses are settings, not state a run changes
      {&mission_sel_locking::reset_run_state, &mission_sel_locking::list_run_state},
      {&Language_Changer_Manager::reset_run_state, &Language_Changer_Manager::list_run_state},
      {&weapon_selection::reset_run_state, &weapon_selection::list_run_state},
      {&Custom_Interstitial::reset_run_state, &Custom_Interstitial::list_run_state},
      {&AdManager::reset_run_state, &AdManager::list_run_state},
      {&read_date::reset_run_state, &read_date::list_run_state},
      {&read_date_starter::reset_run_state, nullptr},
      {&Get_Data_From_Server::reset_run_state, &Get_Data_From_Server::list_run_state},
  };
}

}  // namespace

std::string bootstrap_game(Engine& engine, const std::filesystem::path& data_folder) {
  engine.run_state().install(run_wide_state());
  kit_layers::register_layer_names(engine);
  // A malformed data file stops the game here, naming the file and the field.
  if (std::string bad = GameCatalogs::of(engine).load(data_folder); !bad.empty()) return bad;
  SoundBank::of(engine).set_folder(data_folder / "audio");
  // The player's window, frame and quality settings hold from the first frame, whichever
  // scene the run opens on.
  PlayerSettings::of(engine).reload();
  register_game_scenes(engine);
  return "";
}

}  // namespace ih
