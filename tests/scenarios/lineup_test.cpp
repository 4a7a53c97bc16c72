// The lineup scene: each soldier does what it is there to show, the player's guns change on
// their schedule and shoot the target down, and the target stands up again.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/data/game_catalogs.h"
#include "game/kit/lineup.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_animator.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "scenes/scene_registry.h"

namespace ih {
namespace {

// Runs the lineup scene in an engine of its own and watches its soldiers and guns as time is
// advanced by hand. Set-up loads the catalogs, registers the scenes, loads the lineup and steps
// one frame before looking for the Lineup object, in that order. The tests then find soldiers by
// role on every look, because the target is replaced by a new soldier during the run. The Lineup
// pointer is not owned here and is good only while the engine and its scene live.
class LineupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineOptions options;
    options.echo_log = false;
    engine = std::make_unique<Engine>(std::move(options));
    // An empty string means the catalogs loaded; otherwise the text appears in the failure. A
    // failed ASSERT in SetUp also keeps the test body from running.
    ASSERT_EQ(GameCatalogs::of(*engine).load(IRONHOLLOW_SOURCE_DIR "/data"), "");
    register_game_scenes(*engine);
    ASSERT_TRUE(engine->scenes().load_scene_now("lineup"));
    engine->step_frame();
    lineup = engine->find_object_of_type<Lineup>();
    ASSERT_NE(lineup, nullptr);
  }
  // Gives the first poser with the role, or null when there is none or its soldier is absent, so
  // callers check before they dereference.
  Soldier* of(Lineup::Role role) {
    for (const Lineup::Poser& p : lineup->posers) {
      if (p.role == role) return p.soldier.get();
    }
    return nullptr;
  }
  // A missing soldier counts as Dead, which turns the pose expectations into plain failures
  // instead of a crash.
  SoldierAnimator::Action action(Lineup::Role role) {
    Soldier* s = of(role);
    return s ? s->get_component<SoldierAnimator>()->action() : SoldierAnimator::Action::Dead;
  }
  std::unique_ptr<Engine> engine;
  Lineup* lineup = nullptr;
};

TEST_F(LineupTest, EachSoldierShowsItsPart) {
  engine->advance(1.5);
  EXPECT_EQ(action(Lineup::Role::Idle), SoldierAnimator::Action::Idle);
  EXPECT_EQ(action(Lineup::Role::Firing), SoldierAnimator::Action::Aim);
  EXPECT_EQ(action(Lineup::Role::Sniper), SoldierAnimator::Action::Crouch);
  EXPECT_EQ(action(Lineup::Role::Walking), SoldierAnimator::Action::Walk);
  EXPECT_EQ(action(Lineup::Role::Running), SoldierAnimator::Action::Run);
  ASSERT_NE(of(Lineup::Role::Walking), nullptr);
  EXPECT_TRUE(of(Lineup::Role::Walking)->IsCompanion);
  EXPECT_TRUE(of(Lineup::Role::Sniper)->IsSniper);
}

TEST_F(LineupTest, TheGunsChangeOnTheirScheduleAndShootTheTargetDownWhoStandsUpAgain) {
  const WeaponHolder* holder = lineup->weapons.get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->current_slot(), 1);
  // A Ref and not a bare pointer, because the fallen soldier may be destroyed while the test still
  // asks about it.
  const Ref<Soldier> first(of(Lineup::Role::Target));
  ASSERT_TRUE(first);
  // The pistol fires from one second into its turn; the target falls, and stands up again
  // once it has lain there its while.
  engine->advance(lineup->seconds_per_weapon - 0.5);
  // Either state counts as brought down: already removed, or still lying there dead.
  EXPECT_TRUE(!first || first->is_dead()) << "the pistol's turn brought the target down";
  const Soldier* second = nullptr;
  // Waits at most 40 steps of 0.1, so 4 seconds, for a living target that is not the first one.
  for (int i = 0; i < 40 && !second; ++i) {
    engine->advance(0.1);
    const Soldier* now = of(Lineup::Role::Target);
    if (now && now != first.get() && !now->is_dead()) second = now;
  }
  EXPECT_NE(second, nullptr) << "a fresh one stands there";
  while (holder->current_slot() == 1 && engine->time().time() < 20.0) engine->step_frame();
  // The loop above goes frame by frame and stops as soon as the slot changes, or at 20 seconds of
  // engine time, so a stuck schedule fails here instead of looping forever.
  EXPECT_EQ(holder->current_slot(), 2) << "then the next weapon";
  ASSERT_TRUE(lineup->caption);
  EXPECT_EQ(lineup->caption->text, holder->current_weapon()->stats.name);
}

TEST_F(LineupTest, AHeldWeaponStaysAndAViewMovesThePlayerToItsSoldier) {
  // The number sent is the weapon slot to keep; it is read back after two full turns.
  engine->find_path("/Lineup", false)->send_message("hold", MessageArg(3));  // as the console sends it
  engine->advance(lineup->seconds_per_weapon * 2);
  EXPECT_EQ(lineup->weapons->current_slot(), 3);
  Soldier* sniper = of(Lineup::Role::Sniper);
  ASSERT_NE(sniper, nullptr);
  lineup->view(1);
  // Read without stepping a frame, so view() must move the player at once.
  const Vec3 at = lineup->player->transform().position();
  EXPECT_LT(glm::distance(at, sniper->transform().position()), 3.0f);
}

}  // namespace
}  // namespace ih
