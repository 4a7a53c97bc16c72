#pragma once
// AutoplayDirector: the player of the autoplay demo. Frame by frame it walks the game's loop
// the way a person would: answers the consent question, picks the campaign in the main menu,
// starts the mission from its start panel, lets MissionBot fight it, reads the results and
// goes on to the next mission, printing one line per milestone and a summary at the end.
#include <iosfwd>
#include <string>

#include "app/autoplay/mission_bot.h"

namespace ih {

class Engine;
class InGameGUI;
class InputState;

class AutoplayDirector {
 public:
  AutoplayDirector(int missions, std::ostream& out) : missions_(missions), out_(out) {}

  /// One frame of the demo: called at the start of every frame with the input to write.
  void step(Engine& engine, InputState& input);

  bool finished() const { return stage_ == Stage::Done || stage_ == Stage::Failed || stage_ == Stage::Stopped; }
  /// True when every step of every mission happened, or the run was stopped before a step failed.
  bool succeeded() const { return stage_ == Stage::Done || stage_ == Stage::Stopped; }
  /// Ends the demo early on the player's request (a stop signal), with what was played so far.
  void stop(Engine& engine);
  /// Prints the summary line (missions, outcomes, kills, coins, time).
  void print_summary(Engine& engine, double wall_seconds) const;

 private:
  enum class Stage { Boot, Menu, Loading, StartPanel, Fighting, Results, Done, Failed, Stopped };

  // One step per stage, each run once a frame while its stage lasts.
  void step_boot(Engine& engine, const std::string& scene);
  void step_menu(Engine& engine);
  void step_loading(Engine& engine, const std::string& scene);
  void step_start_panel(Engine& engine);
  void step_fighting(Engine& engine, InputState& input);
  void step_results(Engine& engine);
  /// The mission just ended: counts it, says how it went, lets go of the controls.
  void end_mission(Engine& engine, InputState& input, const InGameGUI& hud);

  void enter(Stage stage, Engine& engine);
  void milestone(Engine& engine, const std::string& text);
  void fail(Engine& engine, const std::string& why);
  bool timed_out(Engine& engine, double limit_seconds);

  int missions_;
  std::ostream& out_;
  Stage stage_ = Stage::Boot;
  double stage_started_ = 0;     // unscaled game time the stage began
  int frames_in_stage_ = 0;
  int missions_done_ = 0;
  int won_ = 0;
  int lost_ = 0;
  int total_kills_ = 0;
  int coins_at_start_ = -1;
  bool consent_answered_ = false;
  MissionBot bot_;
};

}  // namespace ih
