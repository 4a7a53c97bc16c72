// The damage hub, the player's overlay health tracker and the hit-indicator overlay, alone and
// fed by real hits on the kit's player.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/aiming/hud_widgets.h"
#include "game/kit/kit_events.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/loadout/DamageIndicatorOverlay.h"
#include "game/loadout/bl_DamageCallback.h"
#include "game/loadout/bl_DamageDelegate.h"
#include "game/mission/GameManager.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

/// Counts what the hub raises while it lives.
struct HubCounter {
  // Kept in the order raised, so a test can compare the whole sequence at once.
  std::vector<float> damages;
  int deaths = 0;
  std::vector<bl_IndicatorInfo> indicators;
  bl_DamageDelegate::Token tokens[3];

  // The handlers capture this, so the counter must stay at the address where it was built for as
  // long as it is subscribed.
  HubCounter() {
    tokens[0] = bl_DamageDelegate::subscribe_damage([this](const bl_DamageInfo& i) { damages.push_back(i.Damage); });
    tokens[1] = bl_DamageDelegate::subscribe_die([this] { ++deaths; });
    tokens[2] = bl_DamageDelegate::subscribe_indicator([this](const bl_IndicatorInfo& i) { indicators.push_back(i); });
  }
  // The hub is reached through static calls and does not belong to the counter. A handler left
  // behind would write into a destroyed object on the next event, perhaps in another test.
  ~HubCounter() {
    for (auto t : tokens) bl_DamageDelegate::unsubscribe(t);
  }
};

class DamageEventsTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  // Declared after the engine because it is built from it; members are initialised in declaration
  // order.
  GameSetUp game_set_up{engine};
};

TEST_F(DamageEventsTest, TrackerFallsToZeroOnceAndIgnoresLaterHits) {
  HubCounter hub;
  bl_DamageCallback& tracker = engine.create_object("Player").add_component<bl_DamageCallback>();
  tracker.OnDamage(bl_DamageInfo(40));
  EXPECT_FLOAT_EQ(tracker.Health, 60.0f);
  EXPECT_FALSE(tracker.isDie);
  // The tracker starts at 100, so 60 are left here and 70 would give -10; health stops at 0. The
  // hub still reports the full 70, not the 60 that were left to lose.
  tracker.OnDamage(bl_DamageInfo(70));
  EXPECT_FLOAT_EQ(tracker.Health, 0.0f);
  EXPECT_TRUE(tracker.isDie);
  EXPECT_EQ(hub.deaths, 1);
  // A dead tracker raises neither a damage event nor a second death, which the unchanged lists
  // below confirm.
  tracker.OnDamage(bl_DamageInfo(10));
  EXPECT_FLOAT_EQ(tracker.Health, 0.0f);
  EXPECT_EQ(hub.damages, (std::vector<float>{40.0f, 70.0f}));
  EXPECT_EQ(hub.deaths, 1);
}

TEST_F(DamageEventsTest, DieMarksTheTrackerDeadAtOnce) {
  HubCounter hub;
  bl_DamageCallback& tracker = engine.create_object("Player").add_component<bl_DamageCallback>();
  // This second object shares the name but has no component to receive the message, hence
  // DontRequireReceiver. It must leave the tracker alone, so the single death counted below comes
  // from the next line.
  engine.create_object("Player").send_message("Die", {}, SendOptions::DontRequireReceiver);
  tracker.game_object().send_message("Die");
  EXPECT_TRUE(tracker.isDie);
  EXPECT_FLOAT_EQ(tracker.Health, 0.0f);
  EXPECT_EQ(hub.deaths, 1);
  EXPECT_TRUE(hub.damages.empty());
}

TEST_F(DamageEventsTest, HubDeliversToSubscribersUntilTheyUnsubscribe) {
  int a = 0, b = 0;
  // Declared before subscribing because the handler captures it by reference and reads it when
  // called, by which time the assignment has stored the real token.
  bl_DamageDelegate::Token ta = 0;
  ta = bl_DamageDelegate::subscribe_die([&] {
    ++a;
    bl_DamageDelegate::unsubscribe(ta);  // leaves during the call: b still hears this one
  });
  const auto tb = bl_DamageDelegate::subscribe_die([&] { ++b; });
  EXPECT_EQ(bl_DamageDelegate::die_handlers(), 2);
  // The first call brings a to 1 and b to 1, with a's handler removing itself midway. The second
  // reaches only b, giving 1 and 2.
  bl_DamageDelegate::OnDie();
  bl_DamageDelegate::OnDie();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(bl_DamageDelegate::unsubscribe(tb));
  // A token works once; a repeated unsubscribe reports false and changes nothing.
  EXPECT_FALSE(bl_DamageDelegate::unsubscribe(tb));
  EXPECT_EQ(bl_DamageDelegate::die_handlers(), 0);
  bl_DamageDelegate::OnDie();  // no handler: nothing to hear it
  EXPECT_EQ(b, 2);
}

TEST_F(DamageEventsTest, EveryNewRunStartsWithAnEmptyHub) {
  // The tokens are discarded, so nothing in this test can unsubscribe these two handlers. Only the
  // set-up of the next run can bring the counts back to 0.
  bl_DamageDelegate::subscribe_damage([](const bl_DamageInfo&) {});
  bl_DamageDelegate::subscribe_indicator([](const bl_IndicatorInfo&) {});
  ASSERT_EQ(bl_DamageDelegate::damage_handlers(), 1);
  Engine next{EngineOptions::quiet()};
  ASSERT_TRUE(set_up_game(next));
  EXPECT_EQ(bl_DamageDelegate::damage_handlers(), 0);
  EXPECT_EQ(bl_DamageDelegate::indicator_handlers(), 0);
}

TEST_F(DamageEventsTest, IndicatorRecordHasItsDefaults) {
  const bl_IndicatorInfo info({1, 2, 3});
  EXPECT_EQ(info.Direction, Vec3(1, 2, 3));
  EXPECT_EQ(info.Color, (Color{1, 1, 1, 0}));
  EXPECT_FALSE(info.Sender);
  EXPECT_EQ(info.Size, Vec2(0, 0));
  EXPECT_FALSE(info.ShowDistance);
  EXPECT_FLOAT_EQ(info.TimeToShow, 7.0f);
  EXPECT_FLOAT_EQ(info.PivotSize, 20.0f);
}

/// The kit's player on open ground, the HUD's damage overlay, and attackers around.
class DamageOverlayTest : public DamageEventsTest {
 protected:
  Object* player = nullptr;
  FpsPlayer* fps = nullptr;
  DamageIndicatorOverlay* overlay = nullptr;
  bl_DamageCallback* tracker = nullptr;
  Image* flash = nullptr;

  // The player and the canvas must exist before the overlay is built, since the builder takes
  // both. The closing frame lets the new components start before a test lands its first hit.
  void SetUp() override {
    player = &make_player(engine, {0, 0, 0});
    fps = player->get_component_in_children<FpsPlayer>(true);
    Object& hud = engine.create_object("HudCanvas");
    hud.set_tag("HudCanvas");
    hud.add_component<Canvas>();
    RectTransform::of(hud);
    DamageOverlayWidget w = build_damage_overlay(engine, hud.transform(), *player);
    overlay = &w.overlay;
    tracker = &w.callback;
    flash = &w.flash;
    engine.step_frame();
  }

  // A bare object is enough, because the overlay needs only an identity and a position from an
  // attacker.
  Object& attacker(const Vec3& at) {
    Object& o = engine.create_object("Soldier");
    o.transform().set_position(at);
    return o;
  }
  // Goes in through the kit player's take_damage, so the test covers the whole path to the tracker
  // and overlay. With a null attacker the origin is 5 m along -Z, behind a player who has not
  // turned.
  void hit(Object* from, float amount, bool from_companion = false) {
    DamageInfo info;
    info.amount = amount;
    info.attacker = Ref<Object>(from);
    info.origin = from ? from->transform().position() : Vec3(0, 0, -5);
    info.from_companion = from_companion;
    fps->take_damage(info);
  }
};

TEST_F(DamageOverlayTest, HitsReachTheTrackerAndPointMarkersAtTheirAttackers) {
  Object& right = attacker({10, 1.6f, 0});
  Object& behind = attacker({0, 1.6f, -10});
  const float full = tracker->Health;
  // The tracker counts unscaled damage, so its full health is the kit's hit points divided by the
  // scale. With 100 points and a scale of 0.25, for example, it would be 400.
  EXPECT_FLOAT_EQ(full, fps->hit_points() / FpsPlayer::damage_scale()) << "the raw damage that kills";
  hit(&right, 30);
  EXPECT_FLOAT_EQ(tracker->Health, full - 30.0f) << "the tracker hears the raw damage";
  ASSERT_EQ(overlay->markers().size(), 1u);
  // Angles run clockwise from the view direction: ahead 0, right 90, behind 180, left 270. The
  // player faces +Z, so an attacker at +X reads 90 and its marker sits right of centre.
  EXPECT_NEAR(overlay->markers()[0].angle, 90.0f, 0.5f);
  EXPECT_GT(overlay->markers()[0].position.x, 0.0f);
  EXPECT_GT(overlay->flash_level(), 0.0f);
  EXPECT_TRUE(flash->game_object().active_self());

  engine.advance(1.0);
  hit(&right, 10);  // the same attacker again: its marker is reused and starts over
  ASSERT_EQ(overlay->markers().size(), 1u);
  EXPECT_FLOAT_EQ(overlay->markers()[0].age, 0.0f);

  hit(&behind, 10);
  const auto markers = overlay->markers();
  ASSERT_EQ(markers.size(), 2u);
  // The order of the markers is not part of the contract, so the new one is found by its sender.
  const auto& back = markers[0].sender == Ref<Object>(behind) ? markers[0] : markers[1];
  EXPECT_NEAR(back.angle, 180.0f, 0.5f);
  EXPECT_LT(back.position.y, 0.0f);
}

TEST_F(DamageOverlayTest, MarkerFollowsTheViewAsThePlayerTurns) {
  Object& ahead = attacker({0, 1.6f, 20});
  hit(&ahead, 5);
  EXPECT_NEAR(overlay->markers()[0].angle, 0.0f, 0.5f);
  player->transform().set_euler_angles({0, 90, 0});  // now facing +X: the attacker is to the left
  // The angle is worked out again as frames pass, not fixed at the hit; without this step the
  // marker would still show the old view.
  engine.step_frame();
  EXPECT_NEAR(overlay->markers()[0].angle, 270.0f, 0.5f);
}

TEST_F(DamageOverlayTest, MarkersFadeAtTheEndOfTheirTimeAndTheFlashFadesQuickly) {
  Object& a = attacker({5, 1.6f, 5});
  hit(&a, 5);
  EXPECT_FLOAT_EQ(overlay->markers()[0].alpha, 1.0f);
  engine.advance(1.0);
  EXPECT_FLOAT_EQ(overlay->flash_level(), 0.0f);
  EXPECT_FALSE(flash->game_object().active_self());
  // The marker lasts 7 s. After 1.0 + 5.7 s it has 0.3 s left and is partly transparent; the
  // further 0.4 s makes 7.1 and it is gone.
  engine.advance(5.7);  // 6.7 s shown: within the last fade
  ASSERT_EQ(overlay->markers().size(), 1u);
  EXPECT_GT(overlay->markers()[0].alpha, 0.0f);
  EXPECT_LT(overlay->markers()[0].alpha, 1.0f);
  engine.advance(0.4);
  EXPECT_TRUE(overlay->markers().empty());
}

TEST_F(DamageOverlayTest, MarkerOutlivesItsAttacker) {
  Object& a = attacker({-8, 1.6f, 0});
  hit(&a, 5);
  engine.destroy(a);
  // Stepped so that the destruction takes effect and the overlay updates once without its
  // attacker. The angle must still come out as left, from the place the hit came from.
  engine.step_frame();
  ASSERT_EQ(overlay->markers().size(), 1u);
  EXPECT_NEAR(overlay->markers()[0].angle, 270.0f, 0.5f);
}

TEST_F(DamageOverlayTest, CompanionFireAndADisabledOverlayShowNothing) {
  Object& friend_ = attacker({3, 1.6f, 3});
  const float full = tracker->Health;
  hit(&friend_, 20, true);
  EXPECT_FLOAT_EQ(tracker->Health, full);
  EXPECT_TRUE(overlay->markers().empty());

  overlay->set_enabled(false);
  // Disabling the overlay unsubscribes it from the hub. The tracker is fed separately, so the next
  // hit still costs it 20.
  EXPECT_EQ(bl_DamageDelegate::indicator_handlers(), 0);
  Object& enemy = attacker({3, 1.6f, -3});
  hit(&enemy, 20);
  EXPECT_FLOAT_EQ(tracker->Health, full - 20.0f);
  EXPECT_TRUE(overlay->markers().empty());
  overlay->set_enabled(true);
  hit(&enemy, 20);
  // One marker, from the latest hit alone: the hit taken while disabled is not shown afterwards.
  EXPECT_EQ(overlay->markers().size(), 1u);
}

TEST_F(DamageOverlayTest, EveryHitOfEveryLifeFlashes) {
  // The kit scales each hit down, so the player takes several times the raw damage of his
  // hit points; the flash lasts until he is down, through a kit's heal too.
  Object& enemy = attacker({0, 1.6f, 10});
  const auto flashes = [&](float amount) {
    // Without this wait a positive level could be left over from the hit before and would prove
    // nothing about this one.
    engine.advance(1.0);  // the last flash has faded
    hit(&enemy, amount);
    return overlay->flash_level() > 0.0f;
  };
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    int hits = 0;
    // The cap ends the loop if the player never dies; the assertion after it then fails instead of
    // the test hanging.
    while (!fps->is_dead() && hits < 100) {
      EXPECT_TRUE(flashes(30)) << "hit " << hits << " at " << fps->hit_points() << " hit points";
      EXPECT_EQ(tracker->isDie, fps->is_dead()) << "the overlay dies with the player, not before";
      // The heal has to reach the tracker as well as the kit player. If only one gained health,
      // they would die on different hits and the isDie comparison above would fail.
      if (++hits == 3) fps->HealPlayer(50);
    }
    ASSERT_TRUE(fps->is_dead());
    // A respawn: the kit player gets up and the overlay follows the new life.
    fps->CallStart();
    // Both halves need reviving: the kit player has just been restarted, and the tracker keeps its
    // own dead flag, which would silence the second life.
    tracker->Revive();
    EXPECT_FALSE(tracker->isDie);
  }
}

TEST_F(DamageOverlayTest, MarkersAreCappedAndTheOldestIsReused) {
  overlay->max_markers = 3;
  std::vector<Object*> attackers;
  for (int i = 0; i < 5; ++i) {
    attackers.push_back(&attacker({static_cast<float>(i) + 2, 1.6f, 4}));
    hit(attackers.back(), 1);
    // A frame between hits gives the markers different ages, so "oldest" has one answer. Attackers
    // 0 to 2 fill the cap, 3 takes the place of 0 and 4 that of 1.
    engine.step_frame();
  }
  const auto markers = overlay->markers();
  ASSERT_EQ(markers.size(), 3u);
  for (const auto& m : markers) EXPECT_NE(m.sender.get(), attackers[0]) << "the oldest went first";
}

}  // namespace
}  // namespace ih::test
