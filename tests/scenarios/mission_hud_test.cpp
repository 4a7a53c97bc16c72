// The mission's HUD as a player meets it, in the real mission scene through the console (and,
// where a real device is needed, through the input model): the health bar, the kill counter,
// the items refused to a dead player, the damage flash of a second life, a team-deathmatch
// loss during the respawn wait, the coins of a team-deathmatch win, and the controls a
// desktop or a touch screen gets.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/aiming/radial_slider_zoom.h"
#include "game/hud/health_display.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/loadout/DamageIndicatorOverlay.h"
#include "game/mission/GameManager.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

constexpr int k_team_deathmatch = 1;

class MissionHudTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    run("prefs set int medic_pack_count 3");
    run("prefs set int air_strike_count 2");
    run("prefs set int PlayerLives 3");
  }

  int state(const std::string& field) {
    const std::string line = run("state GameManager." + field);
    return std::stoi(line.substr(line.rfind(' ') + 1));
  }

  /// Opens mission 1 in `mode` and presses START; in team deathmatch the loadout chooser has
  /// closed again when this returns.
  void play(int mode) {
    GameManager::ModeNum = mode;
    GameManager::level_no = 1;
    ASSERT_EQ(run("load 1"), "ok");
    ASSERT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
    hold_fire();
    run(mode == k_team_deathmatch ? "advance 3.5" : "frames 2");
  }
  /// The enemies hold their fire, so that every hit on the player is the test's own.
  void hold_fire() { ASSERT_EQ(run("send type:EnemyWaveSystem StopAllEnemies"), "ok"); }

  FpsPlayer& player() { return *engine.find_object_of_type<FpsPlayer>(true); }
  void hurt(float raw) { run("send type:FpsPlayer take_damage float " + std::to_string(raw)); }
  void kill_player() { hurt(100000); }
  Soldier* live_enemy() {
    const std::vector<Soldier*> enemies = live_enemies();
    return enemies.empty() ? nullptr : enemies.front();
  }
  /// Advances until the player is up again after a death (at most `seconds`).
  bool wait_for_respawn(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      run("advance 0.25");
      if (player().is_dead()) continue;
      hold_fire();  // a campaign respawn lets them attack again
      return true;
    }
    return false;
  }
};

TEST_F(MissionHudTest, TheHealthBarShowsHitsAndKitsAndAKitKeptAtHighHealthSaysWhy) {
  run("prefs set float PlayerArmour 120");  // armour won in earlier missions
  play(0);
  HealthDisplay& health = *engine.find_object_of_type<HealthDisplay>();
  EXPECT_EQ(run("text /HudCanvas/Health/Value"), "120");
  EXPECT_EQ(health.flash(), HealthDisplay::Flash::None) << "stepping in is no kit";

  hurt(60);  // the player takes half: 30
  run("frames 1");
  EXPECT_EQ(run("text /HudCanvas/Health/Value"), "90");
  EXPECT_NEAR(health.bar->fill_amount(), 0.75f, 1e-4f);
  EXPECT_EQ(health.flash(), HealthDisplay::Flash::Hit);
  run("advance 1");
  EXPECT_EQ(health.flash(), HealthDisplay::Flash::None) << "the flash fades";

  hurt(2);  // 89 of 120: below three quarters, a kit heals
  EXPECT_EQ(run("click /GamePlayCanvas/MedKitButton"), "ok");
  run("frames 1");
  EXPECT_EQ(run("text /HudCanvas/Health/Value"), "120");
  EXPECT_EQ(health.flash(), HealthDisplay::Flash::Heal);
  EXPECT_EQ(pref("medic_pack_count"), 2);

  // At full health the kit is kept, and the screen says why.
  EXPECT_EQ(run("active /PanelsCanvas/MedicMessagePanel"), "false");
  EXPECT_EQ(run("click /GamePlayCanvas/MedKitButton"), "ok");
  EXPECT_EQ(run("active /PanelsCanvas/MedicMessagePanel"), "true");
  EXPECT_EQ(pref("medic_pack_count"), 2);
  run("advance 2.5");
  EXPECT_EQ(run("active /PanelsCanvas/MedicMessagePanel"), "false");
}

TEST_F(MissionHudTest, TheKillCounterMovesInTheCampaignAndLossesShowInTeamDeathmatchOnly) {
  GameManager::ModeNum = 0;
  ASSERT_EQ(run("load 1"), "ok");
  EXPECT_EQ(run("active /HudCanvas/LossesCounter"), "false") << "behind the start panel too";
  ASSERT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
  run("frames 2");
  for (int kills = 1; kills <= 2; ++kills) {
    Soldier* enemy = live_enemy();
    ASSERT_NE(enemy, nullptr);
    shoot_dead(*enemy);
    run("frames 1");
    EXPECT_EQ(state("soldier_killed"), kills);
    EXPECT_EQ(run("text /HudCanvas/KillsCounter/Value"), std::to_string(kills));
  }

  GameManager::ModeNum = k_team_deathmatch;
  ASSERT_EQ(run("load 1"), "ok");
  EXPECT_EQ(run("active /HudCanvas/LossesCounter"), "true");
}

TEST_F(MissionHudTest, NoKitNorStrikeIsSpentOnADeadPlayerOrAfterTheEnd) {
  play(0);
  hurt(120);
  kill_player();
  ASSERT_TRUE(player().is_dead());
  // Pressed during the death replay and the respawn wait: nothing is spent, nothing flies.
  for (int press = 0; press < 2; ++press) {
    EXPECT_EQ(run("click /GamePlayCanvas/MedKitButton"), "ok");
    EXPECT_EQ(run("click /GamePlayCanvas/AirStrikeButton"), "ok");
    run("frames 12");
  }
  EXPECT_EQ(pref("medic_pack_count"), 3);
  EXPECT_EQ(pref("air_strike_count"), 2);
  EXPECT_EQ(run("find Heli"), "none");
  EXPECT_EQ(run("text /GamePlayCanvas/MedKitButton/Count"), "3");

  // Up again, the kit works; once the mission is over it is kept again.
  ASSERT_TRUE(wait_for_respawn(6));
  hurt(120);
  EXPECT_EQ(run("click /GamePlayCanvas/MedKitButton"), "ok");
  EXPECT_EQ(pref("medic_pack_count"), 2);
  hurt(120);
  run("send type:InGameGUI game_is_ended bool false");
  EXPECT_EQ(run("send type:store_item_controller use_medic_kit"), "ok");
  EXPECT_EQ(run("send type:InGameGUI air_strike_pressed"), "ok");
  run("frames 2");
  EXPECT_EQ(pref("medic_pack_count"), 2);
  EXPECT_EQ(pref("air_strike_count"), 2);
  EXPECT_EQ(run("find Heli"), "none");
}

TEST_F(MissionHudTest, TheDamageFlashComesBackWithEveryLife) {
  play(0);
  DamageIndicatorOverlay& overlay = *engine.find_object_of_type<DamageIndicatorOverlay>();
  for (int life = 1; life <= 2; ++life) {
    SCOPED_TRACE(life);
    for (int hit = 0; hit < 4; ++hit) {
      run("advance 1");  // the last flash has faded
      hurt(40);
      EXPECT_GT(overlay.flash_level(), 0.0f) << "hit " << hit;
    }
    kill_player();
    ASSERT_TRUE(wait_for_respawn(6));
    EXPECT_EQ(state("player_killed"), life);
  }
}

TEST_F(MissionHudTest, ATeamDeathmatchLostDuringTheRespawnWaitStaysLost) {
  play(k_team_deathmatch);
  GameManager::player_killed = 38;
  kill_player();
  run("frames 25");  // the death replay ends and the respawn starts its wait
  ASSERT_EQ(state("player_killed"), 39);
  ASSERT_TRUE(player().is_dead());
  run("send type:game_starter CompanionDiedTdm");  // the 40th death on the player's side
  ASSERT_EQ(state("player_killed"), 40);

  run("advance 4");
  EXPECT_TRUE(player().is_dead()) << "nobody gets up after the defeat";
  EXPECT_EQ(run("active /PanelsCanvas/LoadOutPanel"), "false");
  EXPECT_EQ(run("active /PanelsCanvas/LevelSuccessPanel/TdmSuccessPanel"), "true");
  EXPECT_EQ(run("active /PanelsCanvas/LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/Defeat"), "true");
  EXPECT_EQ(run("active type:FpsPlayer"), "false");
}

TEST_F(MissionHudTest, ATeamDeathmatchWinShowsTheCoinsItPaid) {
  run("prefs set int total_coins 100");
  play(k_team_deathmatch);
  GameManager::soldier_killed = GameManager::EnemiesTdm - 1;
  Soldier* enemy = live_enemy();
  ASSERT_NE(enemy, nullptr);
  shoot_dead(*enemy);
  run("advance 5");
  ASSERT_EQ(run("active /PanelsCanvas/LevelSuccessPanel/TdmSuccessPanel"), "true");
  const int paid = pref("total_coins") - 100;
  EXPECT_GT(paid, 0);
  EXPECT_EQ(run("text /PanelsCanvas/LevelSuccessPanel/TdmSuccessPanel/Coins"), std::to_string(paid));
  // Still there on the second page of the board.
  EXPECT_EQ(run("click /PanelsCanvas/LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/ContinueButton"), "ok");
  EXPECT_EQ(run("active /PanelsCanvas/LevelSuccessPanel/TdmSuccessPanel/Coins"), "true");
}

// ---- Desktop and touch controls ------------------------------------------------------------------

TEST_F(MissionHudTest, OnADesktopKeyHintsStandInForTheTouchControlsAndAltFreesTheCursorForTheHud) {
  play(0);
  EXPECT_EQ(run("active /GamePlayCanvas/TouchControls/Controls/Touch"), "false");
  EXPECT_EQ(run("active /GamePlayCanvas/TouchControls/Controls/KeyHints"), "true");
  EXPECT_EQ(run("active type:radial_slider_zoom"), "false") << "the zoom arc is a finger's control";

  InputState& input = engine.input();
  ASSERT_TRUE(input.cursor_locked()) << "captured for looking";
  WeaponHolder& weapons = *engine.find_object_of_type<WeaponHolder>();
  const int rounds = weapons.current_weapon()->bullets_in_clip;
  hurt(120);
  const float hurt_to = player().hit_points();

  // Holding Alt frees the cursor: a click on MED KIT uses a kit and fires no shot.
  input.press(KeyCode::LeftAlt);
  run("frames 1");
  EXPECT_FALSE(input.cursor_locked());
  Object& med_kit = *engine.find_path("/GamePlayCanvas/MedKitButton");
  input.set_mouse_position(RectTransform::of(med_kit).screen_rect().center());
  input.press(KeyCode::Mouse0);
  run("frames 1");
  input.release(KeyCode::Mouse0);
  run("frames 2");
  EXPECT_GT(player().hit_points(), hurt_to);
  EXPECT_EQ(pref("medic_pack_count"), 2);
  EXPECT_EQ(weapons.current_weapon()->bullets_in_clip, rounds) << "a click on the HUD is no shot";

  input.release(KeyCode::LeftAlt);
  run("frames 1");
  EXPECT_TRUE(input.cursor_locked()) << "letting go captures the mouse again";
}

TEST_F(MissionHudTest, OnATouchScreenTheZoomArcFollowsAFinger) {
  engine.input().set_touch_input(true);
  play(0);
  EXPECT_EQ(run("active /GamePlayCanvas/TouchControls/Controls/Touch"), "true");
  EXPECT_EQ(run("active /GamePlayCanvas/TouchControls/Controls/KeyHints"), "false");
  radial_slider_zoom& zoom = *engine.find_object_of_type<radial_slider_zoom>();
  const Vec2 start = RectTransform::of(zoom.game_object()).screen_rect().center();
  const Vec2 knob_before = zoom.knob_face->anchored_position;

  InputState& input = engine.input();
  input.set_touches({Touch{0, start, {0, 0}, TouchPhase::Began}});
  run("frames 1");
  const Vec2 dragged = start - Vec2(0, start.y * 0.5f);  // half way down to the bottom edge
  input.set_touches({Touch{0, dragged, dragged - start, TouchPhase::Moved}});
  run("frames 1");
  EXPECT_NEAR(zoom._value, 50.0f, 0.5f);
  EXPECT_NEAR(zoom._bar->fill_amount(), 0.5f * radial_slider_zoom::k_arc_degrees / 360.0f, 1e-3f);
  EXPECT_NE(zoom.knob_face->anchored_position, knob_before) << "the knob runs along the arc";
  input.set_touches({Touch{0, dragged, {0, 0}, TouchPhase::Ended}});
  run("frames 1");
  EXPECT_FALSE(zoom.can_save_value);
}

}  // namespace
}  // namespace ih
