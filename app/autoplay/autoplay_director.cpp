/*
 * Drives the demo as a state machine that run_autoplay steps once a frame through an input feeder.
 * The stages before and after a fight act by sending messages to objects found by class name; only
 * Fighting writes player input, through MissionBot. Moves between playing stages go through
 * enter(), which restarts the clock and frame count that the time limits and one-shot frame tests
 * read. Results loops back to Boot until enough missions are done, while Done, Failed and Stopped
 * are final and are what succeeded() and print_summary() judge the run by.
 */
#include "app/autoplay/autoplay_director.h"

#include <cstdio>
#include <ostream>

#include "engine/engine.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {

// Game-time limits of each stage: beyond them the demo has gone wrong and says so.
constexpr double k_boot_limit = 30;
constexpr double k_menu_limit = 20;
constexpr double k_loading_limit = 30;
// 900 seconds, which is 27000 frames at the headless clock's 30 frames a second.
constexpr double k_mission_limit = 15 * 60;
// Must stay above k_results_seconds, or step() would fail a run that is still showing its results.
constexpr double k_results_limit = 30;
// Counted in frames, not seconds: one second headless, but dependent on the frame rate in a
// window.
constexpr int k_start_panel_frames = 30;    // a moment to read the briefing
constexpr double k_results_seconds = 6;     // watching the results before going on

Object* object_of(Engine& engine, const char* class_name) {
  Component* c = engine.find_component_by_class(class_name, false);
  return c ? &c->game_object() : nullptr;
}

// True only when the object exists and send_message reports a positive result, so a missing object
// and an ignored message look the same to the caller.
bool send(Engine& engine, const char* class_name, const char* message, MessageArg arg = {}) {
  Object* o = object_of(engine, class_name);
  return o && o->send_message(message, arg) > 0;
}

/// Who is still alive when a mission runs out of time, and where, so a failure says why.
std::string enemies_left(Engine& engine) {
  // Stays at the origin when there is no player, and the distances below are then measured from
  // there.
  Vec3 player(0);
  for (FpsPlayer* f : engine.find_objects_of_type<FpsPlayer>()) player = f->transform().position();
  std::string out;
  int count = 0;
  for (Soldier* s : engine.find_objects_of_type<Soldier>()) {
    if (s->IsCompanion || s->is_dead()) continue;
    // Enemies past the fourth are counted but not described: with six alive, the text lists four
    // and ends in "and 2 more".
    if (++count > 4) continue;
    const Vec3 p = s->feet_position();
    const SoldierAI* ai = s->get_component<SoldierAI>();
    char line[200];
    std::snprintf(line, sizeof line, "%s%s at (%.1f, %.1f, %.1f), %.0f m from the player, %.0f hit points, %s",
                  out.empty() ? "" : "; ", s->IsSniper ? "sniper" : "soldier", p.x, p.y, p.z,
                  glm::distance(p, player), s->hit_points, ai ? soldier_state_name(ai->state()) : "no brain");
    out += line;
  }
  if (count > 4) out += "; and " + std::to_string(count - 4) + " more";
  char where[96];
  std::snprintf(where, sizeof where, " (player at (%.1f, %.1f, %.1f))", player.x, player.y, player.z);
  return (count == 0 ? std::string("no enemy left") : std::to_string(count) + " left: " + out) + where;
}

}  // namespace

void AutoplayDirector::milestone(Engine& engine, const std::string& text) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "autoplay: [frame %d, %.1f s] ", engine.time().frame_count(),
                engine.time().unscaled_time());
  out_ << stamp << text << '\n';
  // Flushed line by line, so progress shows at once even when the output goes to a pipe or file.
  out_.flush();
}

void AutoplayDirector::fail(Engine& engine, const std::string& why) {
  milestone(engine, "FAILED: " + why);
  // Makes finished() true, which ends the headless loop, and succeeded() false, which becomes the
  // failing exit code.
  stage_ = Stage::Failed;
}

void AutoplayDirector::stop(Engine& engine) {
  // A run that is already done or failed keeps that result; a late stop signal must not turn a
  // failure into Stopped, which counts as success.
  if (finished()) return;
  milestone(engine, "stopped after " + std::to_string(missions_done_) + " missions");
  stage_ = Stage::Stopped;
  engine.app().quit();
}

void AutoplayDirector::enter(Stage stage, Engine& engine) {
  stage_ = stage;
  stage_started_ = engine.time().unscaled_time();
  // step() adds one before it dispatches, so a stage's first step sees 1.
  frames_in_stage_ = 0;
}

bool AutoplayDirector::timed_out(Engine& engine, double limit_seconds) {
  // Unscaled time keeps running while the game is paused at time scale zero, so a stage stuck
  // behind a pause still times out.
  return engine.time().unscaled_time() - stage_started_ > limit_seconds;
}

void AutoplayDirector::step(Engine& engine, InputState& input) {
  if (finished()) return;
  ++frames_in_stage_;
  const std::string scene = engine.scenes().active_scene_name();
  switch (stage_) {
    case Stage::Boot: step_boot(engine, scene); break;
    case Stage::Menu: step_menu(engine); break;
    case Stage::Loading: step_loading(engine, scene); break;
    case Stage::StartPanel: step_start_panel(engine); break;
    case Stage::Fighting: step_fighting(engine, input); break;
    case Stage::Results: step_results(engine); break;
    case Stage::Done:
    case Stage::Failed:
    case Stage::Stopped: break;
  }
  // Checked here because step_results returns early while there is no HUD. The stage is tested
  // again since that step may just have moved on to Boot or Done.
  if (stage_ == Stage::Results && timed_out(engine, k_results_limit)) fail(engine, "stuck on the results");
}

void AutoplayDirector::step_boot(Engine& engine, const std::string& scene) {
  if (!consent_answered_ && object_of(engine, "preloadingscene") && frames_in_stage_ > 10) {
    // A first start asks for consent; a later one has the answer already.
    if (!Prefs::has(keys::PlayerConsent)) {
      send(engine, "preloadingscene", "yes_consent", true);
      milestone(engine, "consent answered: agree");
    } else {
      milestone(engine, "consent already given");
    }
    // Set on both paths, so the question is handled once however long the boot scene stays up.
    consent_answered_ = true;
  }
  // Independent of the consent step: reaching the menu is enough to move on, also on the way back
  // from a mission.
  if (scene == "main_menu") {
    // The first start's coins are written by the boot scene; count from the menu on.
    if (coins_at_start_ < 0) coins_at_start_ = Prefs::get(keys::total_coins);
    milestone(engine, "main menu");
    enter(Stage::Menu, engine);
  } else if (timed_out(engine, k_boot_limit)) {
    fail(engine, "the main menu never came up (scene " + scene + ")");
  }
}

void AutoplayDirector::step_menu(Engine& engine) {
  // An exact match sends the choice once, on the twentieth frame; either outcome leaves this
  // stage.
  if (frames_in_stage_ == 20) {
    if (!send(engine, "main_menu_1", "ModeSelected", 0)) {
      fail(engine, "the main menu did not take the campaign choice");
      return;
    }
    milestone(engine, "campaign chosen (levels unlocked " + std::to_string(Prefs::get(keys::levels_unlocked)) + ")");
    enter(Stage::Loading, engine);
  } else if (timed_out(engine, k_menu_limit)) {
    fail(engine, "stuck in the main menu");
  }
}

void AutoplayDirector::step_loading(Engine& engine, const std::string& scene) {
  // The scene name alone is not enough, because the next stage sends its message to game_starter.
  if (scene == "1" && object_of(engine, "game_starter")) {
    milestone(engine, "mission " + std::to_string(GameManager::level_no) + " loaded");
    enter(Stage::StartPanel, engine);
  } else if (timed_out(engine, k_loading_limit)) {
    fail(engine, "the mission scene never loaded");
  }
}

void AutoplayDirector::step_start_panel(Engine& engine) {
  if (frames_in_stage_ != k_start_panel_frames) return;
  send(engine, "game_starter", "start_the_game");
  milestone(engine, "mission started");
  enter(Stage::Fighting, engine);
}

void AutoplayDirector::step_fighting(Engine& engine, InputState& input) {
  InGameGUI* hud = engine.find_object_of_type<InGameGUI>();
  if (!hud) {
    fail(engine, "the mission's HUD vanished");
    return;
  }
  // Tested before the bot drives and before the time limit, so a mission that ends on its last
  // allowed frame counts as played, not as timed out.
  if (hud->is_game_ended) {
    end_mission(engine, input, *hud);
    return;
  }
  bot_.drive(engine, input);
  if (timed_out(engine, k_mission_limit)) {
    fail(engine, "the mission did not end in time; " + enemies_left(engine));
  }
}

void AutoplayDirector::end_mission(Engine& engine, InputState& input, const InGameGUI& hud) {
  // Added once per mission, since this method leaves Fighting and is not reached again until the
  // next one.
  total_kills_ += GameManager::soldier_killed;
  (hud.game_status ? won_ : lost_) += 1;
  // Kills and head shots come from GameManager, while kits and strikes are the bot's counters for
  // the whole run, hence "so far".
  milestone(engine, std::string("mission ") + (hud.game_status ? "won" : "lost") + ": " +
                        std::to_string(GameManager::soldier_killed) + " kills, " +
                        std::to_string(GameManager::head_shot_count) + " head shots, " +
                        std::to_string(bot_.heals_used()) + " kits, " + std::to_string(bot_.strikes_called()) +
                        " strikes (" + std::to_string(bot_.strikes_bought()) + " bought) so far");
  // The bot lets go of everything it held.
  input.release(KeyCode::Mouse0);
  input.release(KeyCode::Mouse1);
  input.set_axis("Move Y", 0);
  input.set_axis("Mouse X", 0);
  input.set_axis("Mouse Y", 0);
  enter(Stage::Results, engine);
}

void AutoplayDirector::step_results(Engine& engine) {
  InGameGUI* hud = engine.find_object_of_type<InGameGUI>();
  if (!hud) return;
  if (engine.time().unscaled_time() - stage_started_ < k_results_seconds) return;
  milestone(engine, "results: " + std::to_string(hud->total_coins) + " coins for the mission, " +
                        std::to_string(Prefs::get(keys::total_coins)) + " in all");
  ++missions_done_;
  // Losses count as well as wins: with three missions asked for, a win, a loss and a win end the
  // run.
  if (missions_done_ >= missions_) {
    milestone(engine, "all missions played");
    stage_ = Stage::Done;
    engine.app().quit();
    return;
  }
  // A win goes on to the next mission; a loss goes home and tries again.
  send(engine, "InGameGUI", hud->game_status ? "next_button_pressed" : "home_btn_pressed");
  milestone(engine, hud->game_status ? "next mission" : "back to the menu");
  enter(Stage::Boot, engine);
  // The later passes through Boot only wait for the main menu.
  consent_answered_ = true;
}

void AutoplayDirector::print_summary(Engine& engine, double wall_seconds) const {
  const double game_seconds = engine.time().unscaled_time();
  const FrameStats::Distribution frame = engine.frame_stats().distribution(FrameStats::Total);
  char line[320];
  // Stopped is tested first because succeeded() is true for it too. The speed is game time over
  // wall time, so 600 s played in 20 s prints 30x, and zero wall time prints 0x instead of
  // dividing. Starting coins read -1 if the menu was never reached.
  std::snprintf(line, sizeof line,
                "autoplay summary: %s; %d of %d missions played, %d won, %d lost, %d kills, "
                "coins %d -> %d, %d frames, %.1f s of game in %.2f s (%.0fx real time); "
                "frame median %.2f ms, p99 %.2f ms",
                stage_ == Stage::Stopped ? "stopped" : succeeded() ? "ok" : "FAILED", missions_done_, missions_,
                won_, lost_, total_kills_,
                coins_at_start_, Prefs::get(keys::total_coins), engine.time().frame_count(),
                game_seconds, wall_seconds, wall_seconds > 0 ? game_seconds / wall_seconds : 0.0,
                frame.median * 1000.0, frame.p99 * 1000.0);
  out_ << line << '\n';
  out_.flush();
}

}  // namespace ih
