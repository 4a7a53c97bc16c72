// The mission manager: counters reset as a mission opens, lives and the death replay, the
// replay camera's nineteen placements, the respawn, team deathmatch's 40 deaths and the
// announced end with its delayed message and voice cue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/pref_keys.h"
#include "tests/game/mission/mission_fixture.h"

namespace ih::test {
namespace {

/// Stands in for the voice cue player: counts the cues it hears.
class CueRecorder : public Component {
  IH_COMPONENT(CueRecorder)

 public:
  // Cues in the order heard, so a test can check both which one came and how many there were.
  std::vector<std::string> heard;

 private:
  // Handlers are handed the base Component, so each casts back to CueRecorder. The cast is valid
  // only while this table serves CueRecorder objects.
  static void bind(MessageTable& t) {
    t.on_raw("play_mission_accomplished", [](Component& c, const MessageArg&) {
      static_cast<CueRecorder&>(c).heard.push_back("accomplished");
    });
    t.on_raw("play_generic_mission_fail", [](Component& c, const MessageArg&) {
      static_cast<CueRecorder&>(c).heard.push_back("fail");
    });
  }
};

/// Two clusters of campaign points 300 m apart: the enemies spawn in the cluster the player
/// is not in, beyond their sight, so nobody but the test hurts the player.
Layout far_apart_layout() {
  // Points within a cluster are at most 8 m apart and the clusters are 300 m apart, so a minimum
  // distance of 100 rules out the player's own cluster and leaves the other.
  Layout layout;
  for (int i = 0; i < 3; ++i) layout.campaign.push_back({-150.0f, 0, i * 4.0f});
  for (int i = 0; i < 3; ++i) layout.campaign.push_back({150.0f, 0, i * 4.0f});
  return layout;
}

// One wave of two enemies and no snipers, at least 100 m from the player. The maximum of 0 is the
// level files' value for no upper bound.
const std::vector<LevelPlan> k_far_mission{{{Waves{2, 0}}, 100, 0}};

class OutcomeTest : public MissionFixture {
 protected:
  void open_campaign(int lives) {
    // The preference has to be stored before the mission opens. With lives at 0 it is left unset,
    // which lets a test cover the default of a single life.
    if (lives > 0) Prefs::set(keys::PlayerLives, lives);
    open_mission(far_apart_layout(), k_far_mission);
    starter->start_the_game();
    engine.step_frame();
  }
  /// An enemy that stands still and has the player in its sights.
  Soldier& attacker() {
    // at() throws if no enemy is alive, so a test that calls this too early fails clearly instead
    // of using a bad pointer.
    Soldier& s = *live_enemies().at(0);
    // The AI is switched off before the flag is set by hand, so it does not go on steering this
    // soldier. AmAttacking is what makes a soldier a candidate for the death replay.
    s.get_component<SoldierAI>()->set_enabled(false);
    s.AmAttacking = true;
    return s;
  }
  // Expects live references: each point is dereferenced without a check.
  bool on_a_point(const std::vector<Ref<Object>>& points) const {
    // Across the ground only: the character controller stands on its skin above the floor.
    const Vec3 at = player->transform().position();
    for (const Ref<Object>& p : points) {
      const Vec3 q = p->transform().position();
      if (glm::distance(Vec2(q.x, q.z), Vec2(at.x, at.z)) < 1e-3f) return true;
    }
    return false;
  }
};

TEST_F(OutcomeTest, TheCountersStartAtZeroWhenTheManagerIsEnabledAndStarts) {
  // These counters are static and outlive a mission, so the test fills them with leftovers to
  // prove that opening a mission clears them.
  GameManager::soldier_killed = 7;
  GameManager::player_killed = 3;
  GameManager::head_shot_count = 2;
  GameManager::SoldiersKilledByPlayerTDM = 9;
  GameManager::humvee_destroyed = 1;
  GameManager::heli_destroyed = 4;
  GameManager::waves_completed = true;
  GameManager::game_end_bool = true;
  open_mission(far_apart_layout(), k_far_mission);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_EQ(GameManager::player_killed, 0);
  EXPECT_EQ(GameManager::head_shot_count, 0);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
  EXPECT_FALSE(GameManager::game_end_bool);
  EXPECT_EQ(GameManager::heli_destroyed, 4) << "only the first frame clears the vehicle counts";
  // The vehicle counts and waves_completed are checked after a frame, while the kill counters
  // above had to be zero as soon as the mission was open.
  engine.step_frame();
  EXPECT_EQ(GameManager::humvee_destroyed, 0);
  EXPECT_EQ(GameManager::heli_destroyed, 0);
  EXPECT_FALSE(GameManager::waves_completed);

  GameManager::soldier_killed = 5;
  manager->GameEndedStopShooting = true;
  // Disabling and enabling the same manager must reset it again, with no new object and no frame
  // in between.
  manager->set_enabled(false);
  manager->set_enabled(true);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_FALSE(manager->GameEndedStopShooting);
}

TEST_F(OutcomeTest, WithOneLifeTheFirstDeathLosesAtOnceWithoutAReplay) {
  open_campaign(0);  // "PlayerLives" absent
  // An attacker is present, so a replay would have a subject. Its absence below therefore comes
  // from the lack of lives.
  attacker();
  kill_player();
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_FALSE(gui->game_status);
  EXPECT_FALSE(manager->AllowMoveDeathCam);
  for (Soldier* s : live_enemies()) EXPECT_FALSE(s->get_component<SoldierAI>()->IsAllowToAttack);
  // Longer than the 2.6 s after which the three-lives test finds the player alive again, so a
  // respawn would have shown by now.
  run_seconds(3.0);
  EXPECT_EQ(GameManager::player_killed, 0) << "no respawn";
  EXPECT_TRUE(fps->is_dead());
  ASSERT_TRUE(fps->death_cam);
  EXPECT_FALSE(fps->death_cam->active_self());
}

TEST_F(OutcomeTest, ThreeLivesGiveTwoReplaysAndTheThirdDeathLoses) {
  open_campaign(3);
  // Three lives allow two respawns: deaths 1 and 2 each bring the player back, and player_killed
  // must equal the death number each time.
  for (int death = 1; death <= 2; ++death) {
    SCOPED_TRACE("death " + std::to_string(death));
    attacker();
    kill_player();
    EXPECT_TRUE(manager->AllowMoveDeathCam);
    EXPECT_FALSE(player_canvas->active_self());
    EXPECT_TRUE(fps->third_person());
    EXPECT_TRUE(fps->death_cam->active_self());
    for (Soldier* s : live_enemies()) EXPECT_FALSE(s->get_component<SoldierAI>()->IsAllowToAttack);
    // Covers the replay and the respawn after it. A death without a replay is checked after 2.2 s,
    // so this leaves 0.4 s more for the camera move.
    run_seconds(2.6);
    EXPECT_EQ(GameManager::player_killed, death);
    EXPECT_FALSE(fps->is_dead());
    EXPECT_FALSE(fps->third_person());
    EXPECT_FALSE(manager->AllowMoveDeathCam);
    EXPECT_TRUE(player_canvas->active_self());
    EXPECT_EQ(fps->death_cam->transform().parent(), nullptr) << "the camera leaves the enemy";
    EXPECT_FALSE(fps->death_cam->active_self());
    EXPECT_TRUE(on_a_point(starter->SpawningPoints));
    // The check above accepts any spawn point. This one requires the very point that
    // PlayerSpawnedPoint names, so the index and the player's real position cannot drift apart.
    EXPECT_TRUE(on_a_point({starter->SpawningPoints[static_cast<size_t>(starter->PlayerSpawnedPoint)]}));
    for (Soldier* s : live_enemies()) EXPECT_TRUE(s->get_component<SoldierAI>()->IsAllowToAttack);
    EXPECT_FALSE(gui->is_game_ended);
  }
  // With the third life gone the game must end within the kill call itself, as no frame runs
  // before the checks.
  attacker();
  kill_player();
  EXPECT_FALSE(manager->AllowMoveDeathCam);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_FALSE(gui->game_status);
}

TEST_F(OutcomeTest, TheReplayCameraIsPlacedOnNineteenFramesAndTheRespawnStartsOnTheTwentieth) {
  open_campaign(2);
  Soldier& enemy = attacker();
  kill_player();
  ASSERT_TRUE(manager->AllowMoveDeathCam);
  ASSERT_EQ(manager->SelectedEnemy.get(), &enemy.game_object());
  ASSERT_EQ(manager->target.get(), enemy.PlayerDeathCamTargetPoint.get());
  ASSERT_EQ(manager->Cam.get(), fps->death_cam.get());
  // Both ends of the camera's path are copied before any frame runs, so the expected positions do
  // not depend on later changes in the manager.
  const Vec3 from = manager->InitalPos;
  const Vec3 to = manager->DestPos;
  EXPECT_NEAR(glm::distance(to, enemy.PlayerDeathCamTargetPoint->transform().position()), 0.0f, 1e-4f);

  int placements = 0;
  int respawn_frame = 0;
  // The limit of 30 frames ends the loop if the respawn does not come. respawn_frame then stays 0
  // and the check after the loop fails.
  for (int frame = 1; frame <= 30 && respawn_frame == 0; ++frame) {
    engine.step_frame();
    // Tested before the camera is checked, so the frame that starts the respawn does not count as
    // a placement.
    if (GameManager::player_killed == 1) {
      respawn_frame = frame;
      break;
    }
    // The camera moves a twentieth of the way per frame: 5% on frame 1 and 95% on frame 19. Frame
    // 20 starts the respawn, so the full distance is not among the placements.
    const Vec3 expected = from + (to - from) * (static_cast<float>(frame) / 20.0f);
    EXPECT_NEAR(glm::distance(manager->Cam->transform().position(), expected), 0.0f, 1e-3f) << "frame " << frame;
    ++placements;
  }
  EXPECT_EQ(placements, 19);
  EXPECT_EQ(respawn_frame, 20);
  EXPECT_FALSE(manager->AllowMoveDeathCam);
}

TEST_F(OutcomeTest, ADeathWithNoAttackerRespawnsWithoutAReplay) {
  open_campaign(2);
  // Clearing the flag on all living enemies leaves the replay without a subject, although a second
  // life is available.
  for (Soldier* s : live_enemies()) s->AmAttacking = false;
  kill_player();
  EXPECT_FALSE(manager->AllowMoveDeathCam);
  EXPECT_FALSE(fps->death_cam->active_self());
  // The death is counted when the respawn routine starts, not when the player is back: the count
  // is already 1 while the player is still dead.
  EXPECT_EQ(GameManager::player_killed, 1) << "the respawn routine starts at once";
  EXPECT_TRUE(fps->is_dead());
  run_seconds(2.2);
  EXPECT_FALSE(fps->is_dead());
  EXPECT_TRUE(on_a_point(starter->SpawningPoints));
  EXPECT_FALSE(gui->is_game_ended);
}

// ---- Team deathmatch: 40 deaths on the player's side ------------------------------------------------

class TdmOutcomeTest : public OutcomeTest {
 protected:
  void open_tdm() {
    // The mode is set before the mission opens, so that set-up runs as team deathmatch.
    GameManager::ModeNum = 1;
    Layout layout;
    for (int i = 0; i < 5; ++i) layout.tdm_player.push_back({-150, 0, i * 4.0f});
    for (int i = 0; i < 5; ++i) layout.tdm_enemy.push_back({150, 0, i * 4.0f});
    layout.campaign = {{0, 0, 0}};
    open_mission(layout, {{{Waves{1, 0}}, 0, 0}});
    starter->start_the_game();
    // Closed by hand so that a later test finding it open proves that the respawn opened it again.
    loadout_panel->set_active(false);
    engine.step_frame();
  }
  // Returns the first companion still alive, or null. Fallen ones can remain in the list, so both
  // the reference and the soldier's state are checked.
  Soldier* companion() {
    for (const Ref<Object>& c : starter->companions) {
      if (c) {
        if (Soldier* s = c->get_component<Soldier>(); s && !s->is_dead()) return s;
      }
    }
    return nullptr;
  }
};

TEST_F(TdmOutcomeTest, TheRespawnAfterThe39thDeathHappensAndThe40thDeathLoses) {
  open_tdm();
  // Starts the count at 38 so that a single death gives 39, the last count at which the player
  // still comes back.
  GameManager::player_killed = GameManager::EnemiesTdm - 2;
  kill_player();  // nobody attacking: straight to the respawn
  EXPECT_EQ(GameManager::player_killed, GameManager::EnemiesTdm - 1);
  EXPECT_FALSE(gui->is_game_ended);
  run_seconds(2.2);
  EXPECT_FALSE(fps->is_dead());
  EXPECT_TRUE(on_a_point(starter->SpawningPointsPlayersTdm));
  EXPECT_TRUE(loadout_panel->active_self()) << "a loadout is chosen again";
  EXPECT_FALSE(crosshair->active_self());
  EXPECT_FALSE(player_canvas->active_self()) << "hidden since the death";
  // Just over the 3 s delay, counted from a respawn that had already happened by the previous
  // check.
  run_seconds(3.1);
  EXPECT_TRUE(crosshair->active_self()) << "the controls come back 3 s after the respawn";
  EXPECT_TRUE(player_canvas->active_self());

  // The 40th death on the player's side is a companion's.
  Soldier* mate = companion();
  ASSERT_NE(mate, nullptr);
  // Taken before the kill because a replacement is appended to this list, so an unchanged size
  // shows that none was made.
  const size_t companions_before = starter->companions.size();
  DamageInfo shot;
  shot.amount = 100000.0f;
  mate->take_damage(shot);
  EXPECT_EQ(GameManager::player_killed, GameManager::EnemiesTdm);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_FALSE(gui->game_status);
  EXPECT_EQ(starter->companions.size(), companions_before) << "no new companion after the loss";
  for (Soldier* s : live_enemies()) EXPECT_FALSE(s->get_component<SoldierAI>()->IsAllowToAttack);
}

TEST_F(TdmOutcomeTest, AFallenCompanionIsCountedAndReplaced) {
  open_tdm();
  ASSERT_EQ(starter->companions.size(), 3u);
  Soldier* mate = companion();
  ASSERT_NE(mate, nullptr);
  DamageInfo shot;
  shot.amount = 100000.0f;
  mate->take_damage(shot);
  EXPECT_EQ(GameManager::player_killed, 1);
  // The list grows from 3 to 4: the fallen companion keeps its entry and the replacement goes to
  // the back, where the next line looks for it.
  ASSERT_EQ(starter->companions.size(), 4u);
  Object* fresh = starter->companions.back().get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->get_component<Soldier>()->IsCompanion);
  bool on_point = false;
  for (const Ref<Object>& p : starter->SpawningPointsPlayersTdm) {
    // The full distance, height included, can be used here, unlike in on_a_point(): the
    // replacement is checked before any frame could move it.
    on_point |= glm::distance(p->transform().position(), fresh->transform().position()) < 1e-3f;
  }
  EXPECT_TRUE(on_point);
}

TEST_F(TdmOutcomeTest, WhenThe40thDeathIsThePlayersTheReplayEndsTheMatchWithoutARespawn) {
  open_tdm();
  // Starts at 39, so the player's own death is the fortieth. The count reaches 40 only after the
  // replay, which is why the game is not over right after the kill.
  GameManager::player_killed = GameManager::EnemiesTdm - 1;
  attacker();
  kill_player();
  EXPECT_TRUE(manager->AllowMoveDeathCam) << "each death in team deathmatch shows a replay";
  EXPECT_FALSE(gui->is_game_ended);
  run_seconds(3.0);
  EXPECT_EQ(GameManager::player_killed, GameManager::EnemiesTdm);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_FALSE(gui->game_status);
  EXPECT_TRUE(fps->is_dead()) << "no respawn after the loss";
}

// ---- Announcing the end -----------------------------------------------------------------------------

TEST_F(OutcomeTest, TheEndIsAnnouncedOnceWithAVoiceCueAndADelayedMessage) {
  open_campaign(1);
  // The voice object is created after the mission has opened, so hearing the cue shows that the
  // manager does not depend on finding it during set-up.
  Object& voice = engine.create_object("InteractiveSound");
  voice.set_tag("interactive_sound");
  CueRecorder& cues = voice.add_component<CueRecorder>();

  EXPECT_FALSE(manager->is_game_ended());
  manager->game_won_called();
  EXPECT_TRUE(manager->is_game_ended());
  EXPECT_TRUE(GameManager::game_end_bool);
  EXPECT_EQ(cues.heard, (std::vector<std::string>{"accomplished"}));
  run_seconds(0.3);
  EXPECT_FALSE(gui->is_game_ended) << "the message waits 0.4 s";
  // Brings the total to 0.45 s, just past the 0.4 s delay that had not yet run out at 0.3 s.
  run_seconds(0.15);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(gui->game_status);

  // An opposite outcome is reported after the win. It must add no cue and leave the result alone.
  manager->game_lost_called();
  EXPECT_TRUE(manager->is_game_ended_or_not);
  EXPECT_EQ(cues.heard.size(), 1u) << "later calls announce nothing";
  // Waits longer than the message delay, so a wrongly sent second message would have arrived
  // before the check.
  run_seconds(0.5);
  EXPECT_TRUE(gui->game_status) << "the first outcome stands";
}

TEST_F(OutcomeTest, ALostEndWithoutAVoicePlayerStillSendsTheMessage) {
  open_campaign(1);
  // No object with a voice cue player is made here, and the manager is told of the death directly,
  // without damage to the player.
  manager->player_dead();
  run_seconds(0.5);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_FALSE(gui->game_status);
  // A cue that finds no listener must not be logged as an error.
  EXPECT_FALSE(engine.log().contains(LogLevel::Error, "play_generic_mission_fail"));
}

}  // namespace
}  // namespace ih::test
