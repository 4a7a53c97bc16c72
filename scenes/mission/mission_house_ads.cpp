/*
 * Connects the mission's house ads to its start, pause, success and fail panels, then hangs start,
 * win and loss analytics objects under the manager.
 */
#include "engine/engine.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/level_analytics.h"
#include "game/hud/InGameGUI.h"
#include "game/mission/game_starter.h"
#include "scenes/common/house_ads.h"
#include "scenes/mission/mission_parts.h"

namespace ih {

void build_mission_house_ads(MissionParts& m) {
  Custom_Interstitial& inst = build_house_ads(m.engine, {0.5f, 1}, {0, -20}).interstitial;
  // The banner shown after the interstitial closes depends on the panel it covered.
  inst.LevelStartPanel = m.starter.start_panel;
  // The panels must be set in the gui before this runs, since these assignments take the
  // references as they stand now.
  inst.PausePanel = m.gui.pause_panel;
  inst.VictoryPanel = m.gui.level_success_panel;
  inst.FailPanel = m.gui.level_fail_panel;

  Object& analytics = m.engine.create_object("MissionAnalytics", &m.manager.transform());
  analytics.add_component<level_Start_analytics>();
  Object& won = m.engine.create_object("LevelCompleteAnalytics", &analytics.transform());
  won.add_component<level_complete_analytics>();
  // Stays inactive, as does the loss object, while their parent with the start analytics is left
  // active; gui keeps references to both.
  won.set_active(false);
  Object& lost = m.engine.create_object("LevelFailAnalytics", &analytics.transform());
  lost.add_component<Level_Fail_Analytics>();
  lost.set_active(false);
  m.gui.level_complete_analytics_obj = Ref<Object>(won);
  m.gui.level_fail_analytics_obj = Ref<Object>(lost);
}

}  // namespace ih
