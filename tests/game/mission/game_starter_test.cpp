// Mission set-up: the environment, the player's and companions' places, the freeze under the
// start panel, the start of play in both modes, gift weapons, the opening ads; and the small
// level components beside it (array_start_pos, RobotControl, CameraShake).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "game/ads/ad_placements.h"
#include "game/mission/CameraShake.h"
#include "game/mission/RobotControl.h"
#include "game/mission/array_start_pos.h"
#include "game/state/pref_keys.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/game/ads/fake_ad_manager.h"

namespace ih::test {
namespace {

// Opens missions and checks the state that set-up leaves behind, then what starting play changes,
// and finishes with three small components tested on their own. In the mission tests open_mission
// places the player and freezes time behind the start panel, and start_the_game then releases
// time, swaps the panels and lets the enemies attack. Whatever set-up reads, such as the mode, the
// mission number, the gift flags or the ads object, has to be in place before open_mission. Lists
// and panels used only at the start of play can be filled in between the two calls.
Layout campaign_layout() {
  Layout layout;
  layout.campaign = {{0, 0, 0}, {20, 0, 0}, {40, 0, 0}};
  return layout;
}

// Two missions of one wave with one enemy and no distance limits. The second row gives mission 2
// an entry of its own; mission 5, which the ads test also opens, lies past the end of the table.
const std::vector<LevelPlan> k_one_wave{{{Waves{1, 0}}, 0, 0}, {{Waves{1, 0}}, 0, 0}};

using StarterTest = MissionFixture;

TEST_F(StarterTest, OpeningACampaignMissionPlacesThePlayerAndFreezesBehindTheStartPanel) {
  GameManager::MapSelected = 3;  // plays no part
  Layout layout = campaign_layout();
  open_mission(layout, k_one_wave);
  EXPECT_EQ(starter->environment_index, 0);
  EXPECT_TRUE(starter->Environments[0]->active_self());
  EXPECT_TRUE(Prefs::has(keys::TutFirstLevel));
  EXPECT_TRUE(Prefs::has(keys::TutSecondLevel));
  EXPECT_EQ(engine.time().time_scale(), 0.0f);
  EXPECT_TRUE(start_panel->active_self()) << "set-up shows the start panel";
  EXPECT_TRUE(player->active_self());
  EXPECT_FALSE(fps->game_object().active_self());
  // Which point the player gets is not fixed in a campaign, so the test checks only that one was
  // chosen and then compares the player's place with that very point.
  ASSERT_GE(starter->PlayerSpawnedPoint, 0);
  const Object& point = *starter->SpawningPoints.at(static_cast<size_t>(starter->PlayerSpawnedPoint));
  EXPECT_NEAR(glm::distance(player->transform().position(), point.transform().position()), 0.0f, 1e-4f);
  EXPECT_EQ(waves->WaveSpawned, 1);
  for (Soldier* s : live_enemies()) EXPECT_FALSE(s->get_component<SoldierAI>()->IsAllowToAttack);

  // Frozen: a second of frames moves nothing.
  const Vec3 enemy_at = live_enemies().at(0)->transform().position();
  // Frames still run here, but with a time scale of 0 they must not move the game on. The position
  // is compared exactly, since even a tiny step would mean that time had leaked through.
  run_seconds(1.0);
  EXPECT_EQ(live_enemies().at(0)->transform().position(), enemy_at);
}

TEST_F(StarterTest, StartingPlaysOnceAndShowsTheCampaignControls) {
  Object& tdm_only = engine.create_object("TdmOnly");
  Object& campaign_only = engine.create_object("CampaignOnly");
  // The two mode objects begin in the opposite state to the one expected after a campaign start,
  // so the checks cannot pass by accident. The loadout panel is shown below for the same reason.
  campaign_only.set_active(false);
  open_mission(campaign_layout(), k_one_wave);
  starter->OnTdmMode.emplace_back(&tdm_only);
  starter->OffOnTdmMode.emplace_back(&campaign_only);
  loadout_panel->set_active(true);

  starter->start_the_game();
  EXPECT_TRUE(starter->once_called);
  EXPECT_EQ(engine.time().time_scale(), 1.0f);
  EXPECT_FALSE(start_panel->active_self());
  EXPECT_TRUE(fps->game_object().active_self());
  EXPECT_TRUE(radar->active_self());
  EXPECT_FALSE(loadout_panel->active_self());
  EXPECT_FALSE(tdm_only.active_self());
  EXPECT_TRUE(campaign_only.active_self());
  for (Soldier* s : live_enemies()) EXPECT_TRUE(s->get_component<SoldierAI>()->IsAllowToAttack);

  // A second press does nothing.
  engine.time().set_time_scale(0.5f);
  start_panel->set_active(true);
  starter->start_the_game();
  EXPECT_EQ(engine.time().time_scale(), 0.5f);
  EXPECT_TRUE(start_panel->active_self());
}

TEST_F(StarterTest, TeamDeathmatchStartsOnPlayerPointZeroWithThreeCompanions) {
  GameManager::ModeNum = 1;
  Layout layout;
  layout.tdm_player = {{-40, 0, 0}, {-40, 0, 4}, {-40, 0, 8}, {-40, 0, 12}, {-40, 0, 16}};
  layout.tdm_enemy = {{40, 0, 0}, {40, 0, 4}, {40, 0, 8}, {40, 0, 12}};
  layout.campaign = {{0, 0, 0}};
  open_mission(layout, k_one_wave);
  EXPECT_EQ(starter->PlayerSpawnedPoint, 0);
  EXPECT_NEAR(glm::distance(player->transform().position(), Vec3(-40, 0, 0)), 0.0f, 1e-4f);
  ASSERT_EQ(starter->companions.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The player takes point 0 and the companions take points 1 to 3 in order, which leaves the
    // fifth point unused.
    EXPECT_NEAR(glm::distance(starter->companions[i]->transform().position(), layout.tdm_player[i + 1]), 0.0f, 1e-4f);
  }
  EXPECT_EQ(live_enemies().size(), 4u);

  starter->start_the_game();
  // The reverse of a campaign start, which shows the radar and hides the loadout panel.
  EXPECT_FALSE(radar->active_self());
  EXPECT_TRUE(loadout_panel->active_self());
}

TEST_F(StarterTest, ThePlayerAndCompanionsTakeTheirPointsOrientation) {
  GameManager::ModeNum = 1;
  Layout layout;
  layout.tdm_player = {{-40, 0, 0}, {-40, 0, 4}, {-40, 0, 8}, {-40, 0, 12}};
  layout.tdm_enemy = {{40, 0, 0}, {40, 0, 4}, {40, 0, 8}, {40, 0, 12}};
  layout.campaign = {{0, 0, 0}};
  open_mission(layout, k_one_wave);
  // The fixture's markers face +Z; turn them and open again on the same points.
  for (size_t i = 0; i < tdm_player_points.size(); ++i) {
    // A different angle for each point: 30 degrees for the player's, then 60, 90 and 120 for the
    // companions'. A companion who copied the player's rotation or took the wrong point would have
    // the wrong angle.
    tdm_player_points[i]->transform().set_rotation(quat_from_euler({0, 30.0f * static_cast<float>(i + 1), 0}));
  }
  // Emptied so that the three companions of the second set-up are the only ones in the list, at
  // indexes 0 to 2.
  starter->companions.clear();
  // Switching the object off and on runs the mission set-up again on the points just turned.
  starter->game_object().set_active(false);
  starter->game_object().set_active(true);
  EXPECT_NEAR(player->transform().euler_angles().y, 30.0f, 1e-2f);
  ASSERT_EQ(starter->companions.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(starter->companions[i]->transform().euler_angles().y, 30.0f * static_cast<float>(i + 2), 1e-2f);
  }
}

TEST_F(StarterTest, GiftFlagsGrantWeaponsAndSlotZeroIsNeverTouched) {
  Object& holder_object = engine.create_object("Weapons");
  WeaponHolder& holder = holder_object.add_component<WeaponHolder>();
  // The argument is the highest slot number, not the count: 4 gives slots 0 to 4, as the five
  // expected values below show.
  holder.reset_slots(4);
  holder.owned[2] = true;  // owned in the scene
  weapon_holder_override = &holder;
  Prefs::set_int(keys::gift_weapon(3), 1);
  Prefs::set_int(keys::gift_weapon(0), 1);
  open_mission(campaign_layout(), k_one_wave);
  // Slot 2 keeps what the scene gave it, slot 3 comes from its gift flag, and slot 0 stays false
  // although its flag is set as well.
  EXPECT_EQ(holder.owned, (std::vector<bool>{false, false, true, true, false}));
}

TEST_F(StarterTest, TheLevelLoadBannerAlwaysAndTheStartInterstitialFromMissionTwoOn) {
  for (const int level : {1, 2, 5}) {
    SCOPED_TRACE("mission " + std::to_string(level));
    MissionRig rig;
    GameManager::level_no = level;
    Object& ads = rig.engine.create_object("Ads");
    // The starter finds the ads object by this tag, so the object, its tag and the fake manager
    // must all exist before the mission opens and asks for the banner.
    ads.set_tag("ads_obj");
    FakeAdManager& fake = ads.add_component<FakeAdManager>();
    rig.open_mission(campaign_layout(), k_one_wave);
    EXPECT_EQ(fake.banners, (std::vector<BANNERTYPE>{BANNERTYPE::LevelLoadBanner}));
    const std::vector<std::pair<INTERSTITIALTYPE, bool>> expected =
        level > 1 ? std::vector<std::pair<INTERSTITIALTYPE, bool>>{{INTERSTITIALTYPE::LevelStartInterstitial, false}}
                  : std::vector<std::pair<INTERSTITIALTYPE, bool>>{};
    EXPECT_EQ(fake.interstitials, expected);
    EXPECT_EQ(rig.starter->ads_obj(), &ads);
    rig.starter->start_the_game();
    // At least one, because only the removal of the banner matters and a repeated request to hide
    // it does no harm to this check.
    EXPECT_GE(fake.hides, 1) << "the banner goes when play starts";
  }
}

TEST_F(StarterTest, WeaponSwitchedShowsTheTouchControlsAndHidesTheTutorial) {
  open_mission(campaign_layout(), k_one_wave);
  std::vector<Object*> controls;
  // Pointers to the starter's own fields let one loop create a hidden object for each control and
  // store it in the right field. A new touch control can be covered by adding its field here.
  for (Ref<Object>* field : {&starter->JoyStick, &starter->WeaponSwitchButton, &starter->PauseButton,
                             &starter->ZoomButton, &starter->JumpButton, &starter->CrouchButton}) {
    Object& o = engine.create_object("Control");
    o.set_active(false);
    *field = Ref<Object>(o);
    controls.push_back(&o);
  }
  Object& tutorial = engine.create_object("Tutorial");
  starter->TutorialMian = Ref<Object>(tutorial);
  // The message name is spelled as the handler is. It is matched as a string, so a corrected
  // spelling on one side only would no longer reach the handler.
  starter->game_object().send_message("WeaponSitched");
  for (Object* o : controls) EXPECT_TRUE(o->active_self()) << o->name();
  EXPECT_FALSE(tutorial.active_self());
}

// ---- Level components -------------------------------------------------------------------------------

TEST_F(StarterTest, ALevelLayoutPutsThePlayerOnItsStartAndBringsTheEscortOnePerFrame) {
  Object& p = engine.create_object("Player");
  p.set_tag("Player");
  Object& start = marker("Start", {5, 0, 7});
  Object& a = marker("EscortA", {1, 0, 1});
  Object& b = marker("EscortB", {2, 0, 2});
  int made = 0;
  array_start_pos* layout = nullptr;
  {
    // The layout's fields are filled before the batch closes at the end of this block, and the
    // player is moved by then: his position is checked with no frame stepped. The tagged player
    // therefore has to exist before the block.
    CreationBatch batch(engine);
    Object& o = engine.create_object("Layout");
    layout = &o.add_component<array_start_pos>();
    layout->player_start_pos = Ref<Object>(start);
    layout->is_escape_mission = true;
    // Three escorts are asked for but only two places are given, so that the spawning has to stop
    // early.
    layout->spwan_gentle_man_escape_mission = 3;
    layout->gentle_man_pos_escape_mission = {Ref<Object>(a), Ref<Object>(b)};
    layout->gentle_man = Prefab([&made](Engine& e, const Vec3& at, const Quat&) -> Object& {
      ++made;
      Object& c = e.create_object("Escort");
      c.transform().set_position(at);
      return c;
    });
  }
  EXPECT_EQ(p.transform().position(), Vec3(5, 0, 7));
  engine.step_frame();
  EXPECT_EQ(made, 0) << "nothing comes before it is asked";
  layout->spawn_gentle_man();
  // Set as soon as the escort is asked for, before the first of them has been created.
  EXPECT_TRUE(InGameGUI::agent_arrive_or_not);
  engine.step_frame();
  EXPECT_EQ(layout->spawned_count(), 1);
  engine.step_frame();
  EXPECT_EQ(layout->spawned_count(), 2);
  EXPECT_EQ(layout->spawned().back()->transform().position(), Vec3(2, 0, 2));
  engine.step_frame();  // a third is wanted but there is no third place
  engine.step_frame();
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(layout->spawning());
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "escort stops at 2"));
}

TEST_F(StarterTest, RobotControlHandsALatchedJumpToOnePhysicsStep) {
  struct Move {
    float h;
    bool crouch;
    bool jump;
  };
  std::vector<Move> moves;
  Object& o = engine.create_object("Robot");
  RobotControl& robot = o.add_component<RobotControl>();
  // Records what each physics step receives, in place of a real robot.
  robot.Move = [&](float h, bool crouch, bool jump) { moves.push_back({h, crouch, jump}); };
  engine.input().set_axis("Horizontal", -0.5f);
  engine.input().press(KeyCode::LeftControl);
  engine.input().press(KeyCode::Space);
  // This frame must run while Space is down so that the press is noticed. The key is then let go,
  // so the jump can reach a physics step only because it was remembered, and it must be forgotten
  // once handed over.
  engine.run_frames(1);
  engine.input().release(KeyCode::Space);
  engine.run_frames(10);
  int jumps = 0;
  for (const Move& m : moves) {
    jumps += m.jump ? 1 : 0;
    EXPECT_EQ(m.h, -0.5f);
    EXPECT_TRUE(m.crouch);
  }
  // A lower bound, because physics steps need not match the 11 frames one for one. It makes sure
  // that enough steps ran for a repeated jump to show up.
  EXPECT_GE(moves.size(), 5u);
  EXPECT_EQ(jumps, 1);
}

TEST_F(StarterTest, ACameraShakeFadesOutAndLeavesTheCameraWhereItWas) {
  Object& cam = engine.create_object("Cam");
  cam.transform().set_local_position({1, 2, 3});
  CameraShake& shake = cam.add_component<CameraShake>();
  // The component starts switched off, so the movement seen below proves that shake() turns it on.
  shake.set_enabled(false);
  shake.shake();
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    engine.step_frame();
    // Gathered over ten frames, since a single frame's offset could happen to be zero.
    moved |= cam.transform().local_position() != Vec3(1, 2, 3);
  }
  EXPECT_TRUE(moved);
  // A full duration on top of the ten frames already run, so the shake is certainly over. The
  // camera must then be back at exactly its old place; a small remainder would add up over many
  // shakes.
  run_seconds(shake.duration);
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(cam.transform().local_position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace ih::test
