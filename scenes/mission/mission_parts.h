#pragma once
// What the mission scene builder has made so far, handed to the builders of its HUD and panels
// so that each can wire its widgets into the mission's components.
#include "engine/core/math.h"

namespace ih {

class Button;
class EnemyWaveSystem;
class Engine;
class FpsPlayer;
class GameCatalogs;
class GameManager;
class InGameGUI;
class Object;
class TouchControls;
class Transform;
class game_starter;
class store_item_controller;

struct MissionParts {
  Engine& engine;
  const GameCatalogs& data;
  Object& manager;                 ///< carries GameManager and InGameGUI; buttons message it
  GameManager& game_manager;
  InGameGUI& gui;
  game_starter& starter;
  EnemyWaveSystem& waves;
  store_item_controller& items;
  Object& player;
  FpsPlayer& fps;
  TouchControls& touch;
  Transform* panels_root = nullptr;   ///< the canvas of the full-screen panels
};

/// A button that sends `operation` to the mission manager object, as a scene binds buttons.
Button& manager_button(MissionParts& m, const char* name, Transform& parent, Vec2 anchor,
                       Vec2 position, Vec2 size, const char* label, const char* operation,
                       Color color);

/// The HUD: the displays canvas ("HudCanvas") and the playing controls ("GamePlayCanvas").
void build_mission_hud(MissionParts& m);
/// The full-screen panels: start, pause, loadouts, results, failed, prompts, the store and,
/// over everything, the loading screen. The HUD must be built first (the store returns to it).
void build_mission_panels(MissionParts& m);
/// The house interstitial and banner, told the mission's panels, and the mission progress
/// analytics (started now; won and lost switched on by the HUD as the mission ends). The
/// panels must be built first.
void build_mission_house_ads(MissionParts& m);

}  // namespace ih
