// The team-deathmatch loadout panel: what it shows when it opens, the player's protection
// while it is open, the weapon it arms when it closes, the choice kept for the next opening,
// and a stored choice the panel has no loadout for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/weapons/weapons_fixture.h"
#include "game/loadout/LodoutHandler.h"
#include "game/loadout/loadout_panel_builder.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"

namespace ih::test {
namespace {

constexpr int k_team_deathmatch = 1;

// Loadouts count from 0 and weapon slots from 1, so closing the panel on loadout n is expected to
// arm slot n + 1.
class LoadoutPanelTest : public WeaponsTest {
 protected:
  Object* panel = nullptr;
  LodoutHandler* handler = nullptr;
  std::vector<Button*> buttons;

  void SetUp() override {
    // The mode is static and outlives a test. Setting it here undoes the campaign test's 0,
    // whatever order the tests run in.
    GameManager::ModeNum = k_team_deathmatch;
    make_holder();
    // One weapon for each of the three loadouts built below, so that every choice has a slot to
    // arm.
    for (int slot = 1; slot <= 3; ++slot) holder->give_weapon(slot);
    Object& canvas = engine.create_object("Panels");
    canvas.add_component<Canvas>();
    RectTransform::of(canvas);
    LoadoutPanelWidget w = build_loadout_panel(
        engine, canvas.transform(),
        {{"Pistol", "Pistol", {}}, {"Rifle", "Rifle + Pistol", {}}, {"Sniper", "Sniper + Pistol", {}}}, nullptr,
        holder);
    panel = &w.panel;
    handler = &w.handler;
    buttons = w.buttons;
    start_and_draw();
    ASSERT_FALSE(panel->active_self()) << "the panel waits for mission set-up";
  }

  void open() { panel->set_active(true); }
  // Returns -1 when none is shown. The loop goes on after a match so that a second active loadout
  // is reported, not missed.
  int shown_loadout() const {
    int shown = -1;
    for (size_t n = 0; n < handler->PanelsOfLoadOut.size(); ++n) {
      if (handler->PanelsOfLoadOut[n]->active_self()) {
        EXPECT_EQ(shown, -1) << "one loadout shown at a time";
        shown = static_cast<int>(n);
      }
    }
    return shown;
  }
  // Tells the selected button by its sprite and also requires the others to carry the deselected
  // one, so a face left with a third image fails.
  int selected_button() const {
    int selected = -1;
    for (size_t n = 0; n < handler->LoadOutButtons.size(); ++n) {
      const Image* face = handler->LoadOutButtons[n]->get_component<Image>();
      if (face->sprite == handler->SelectedImage) {
        EXPECT_EQ(selected, -1) << "one selected face at a time";
        selected = static_cast<int>(n);
      } else {
        EXPECT_EQ(face->sprite, handler->DeSelectedImage);
      }
    }
    return selected;
  }
  // Asks the event service, which is what damage depends on, not the handler's own flag.
  bool player_may_be_hurt() { return engine.service<KitEvents>().player_may_be_hurt(); }
};

TEST_F(LoadoutPanelTest, FirstOpeningShowsLoadoutZeroAndArmsWeaponOneAfterThreeSeconds) {
  ASSERT_FALSE(Prefs::has(keys::SelectedLoadOut));
  // Slot 2 is equipped first so that arming slot 1 on closing is a visible change.
  holder->WeaponButtonPressed(2);
  open();
  EXPECT_EQ(shown_loadout(), 0);
  EXPECT_EQ(selected_button(), 0);
  EXPECT_FALSE(handler->PlayerCanGetDamage);
  EXPECT_FALSE(player_may_be_hurt());
  // 2.9 s and then 0.2 s more put the checks just before and just after the three-second limit.
  run(2.9);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(holder->current_slot(), 2);
  run(0.2);
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(handler->PlayerCanGetDamage);
  EXPECT_TRUE(player_may_be_hurt());
  EXPECT_EQ(holder->current_slot(), 1);
  EXPECT_EQ(Prefs::get(keys::MyWeapon), 1);
}

TEST_F(LoadoutPanelTest, ChoiceAfterTwoSecondsStillClosesAtThreeAndIsPreselectedNextTime) {
  open();
  run(2.0);
  ASSERT_TRUE(buttons[2]->click());
  EXPECT_EQ(shown_loadout(), 2);
  EXPECT_EQ(selected_button(), 2);
  // Stored at the click, while the panel is still open, not when it closes.
  EXPECT_EQ(Prefs::get(keys::SelectedLoadOut), 2);
  // Counted from opening this is 2.9 s. A timer restarted by the click would still be running at
  // the 3.1 s check below.
  run(0.9);
  EXPECT_TRUE(panel->active_self()) << "a choice does not restart the timer";
  run(0.2);
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(holder->current_slot(), 3);

  // The respawn opens it again on the same loadout.
  open();
  EXPECT_EQ(shown_loadout(), 2);
  EXPECT_EQ(selected_button(), 2);
  EXPECT_FALSE(player_may_be_hurt());
  run(3.1);
  EXPECT_EQ(holder->current_slot(), 3);
}

TEST_F(LoadoutPanelTest, PauseWhileOpenExtendsTheProtection) {
  open();
  run(1.0);
  // The panel counts scaled time, so the 5 s at scale 0 add nothing: 1.0 + 2.1 gives the 3.1 s
  // that closes it. The scale is static and must be set back to 1.
  Time::set_time_scale(0.0f);
  run(5.0);
  EXPECT_TRUE(panel->active_self());
  EXPECT_FALSE(player_may_be_hurt());
  Time::set_time_scale(1.0f);
  run(2.1);
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(player_may_be_hurt());
}

class StoredLoadoutTest : public LoadoutPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredLoadoutTest, StoredChoiceWithoutALoadoutFallsBackToLoadoutZero) {
  // Stored before opening, because the panel reads the choice as it opens.
  Prefs::set(keys::SelectedLoadOut, GetParam());
  open();
  EXPECT_EQ(shown_loadout(), 0);
  EXPECT_EQ(selected_button(), 0);
  // The bad value is also replaced in the store, so the next opening finds a valid one.
  EXPECT_EQ(Prefs::get(keys::SelectedLoadOut), 0);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "loadout " + std::to_string(GetParam())));
  run(3.1);
  EXPECT_EQ(holder->current_slot(), 1);
}

// Valid choices are 0 to 2. The values cover the first one past the end, one further out, a
// negative and a very large number.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StoredLoadoutTest, ::testing::Values(3, 7, -1, 1 << 30));

TEST_F(LoadoutPanelTest, ChoiceStoredWhileOpenOutsideThePanelIsCheckedWhenItCloses) {
  open();
  // The opening check has already passed, so only a second check on closing can catch the 9 before
  // it is turned into a weapon slot.
  Prefs::set(keys::SelectedLoadOut, 9);  // e.g. from the console
  run(3.1);
  EXPECT_EQ(holder->current_slot(), 1);
  EXPECT_EQ(Prefs::get(keys::SelectedLoadOut), 0);
}

TEST_F(LoadoutPanelTest, PlayerIsUnhurtInTeamDeathmatchOnlyWhileThePanelIsOpen) {
  Object& root = make_player(engine, {0, 0, 30});
  FpsPlayer& fps = *root.get_component_in_children<FpsPlayer>(true);
  engine.step_frame();
  DamageInfo hit;
  hit.amount = 40;
  open();
  // The same hit lands twice, so the open panel is the only difference between no loss and a loss.
  fps.take_damage(hit);
  EXPECT_FLOAT_EQ(fps.hit_points(), fps.max_hit_points());
  run(3.1);
  fps.take_damage(hit);
  EXPECT_LT(fps.hit_points(), fps.max_hit_points());
}

TEST_F(LoadoutPanelTest, CampaignDamageIsNeverBlockedByThePanel) {
  // Changed after SetUp has built the panel in the other mode, so the mode in force at the hit
  // must decide.
  GameManager::ModeNum = 0;
  Object& root = make_player(engine, {0, 0, 30});
  FpsPlayer& fps = *root.get_component_in_children<FpsPlayer>(true);
  engine.step_frame();
  open();  // even if a scene showed it
  DamageInfo hit;
  hit.amount = 40;
  fps.take_damage(hit);
  EXPECT_LT(fps.hit_points(), fps.max_hit_points());
}

}  // namespace
}  // namespace ih::test
