/*
 * Checks how the player takes damage, heals, dies, respawns, reads its start values from the store
 * and switches to third person. The fixture lays a floor and records the player_hit and
 * player_died events before a test spawns its player, so the tests can compare hit points with
 * what was reported. The damage table instead builds an engine and a player for each case, because
 * its cases differ in stored keys and installed hooks. Damage is scaled before it reaches the hit
 * points, by 0.5 when the TutFirstLevel key is stored and by 0.25 when it is absent.
 */
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/kit/damage.h"
#include "player_fixture.h"

namespace ih::test {
namespace {

class FpsPlayerTest : public PlayerTest {
 protected:
  void SetUp() override {
    floor();
    KitEvents& events = engine.service<KitEvents>();
    events.player_hit = [this](const DamageInfo& info) { reported.push_back(info); };
    events.player_died = [this] { ++deaths; };
  }

  DamageInfo hit(float amount, bool from_companion = false) {
    DamageInfo info;
    info.amount = amount;
    info.attacker = attacker;
    info.from_companion = from_companion;
    return info;
  }

  // The base class, and with it the engine, is fully constructed before this initialiser runs.
  Object& attacker = engine.create_object("Attacker");
  std::vector<DamageInfo> reported;
  int deaths = 0;
};

TEST_F(FpsPlayerTest, DamageRules) {
  // None installs no player_can_get_damage hook at all, On installs one that answers false, and
  // Off one that answers true.
  enum class Protection { None, On, Off };
  struct Case {
    const char* name;
    bool tutorial_done;   // "TutFirstLevel" exists
    int mode;             // GameManager::ModeNum
    Protection protection;
    bool from_companion;
    float expected_hp;    // after a hit of 40 on 100
    bool reported;
  };
  // A hit of 40 costs 40 × 0.5 = 20 with the tutorial key and 40 × 0.25 = 10 without it. A
  // companion's hit costs nothing in either mode. The protection hook counts only in deathmatch
  // (mode 1), and with no hook installed the damage goes through. A refused hit must not be
  // reported either.
  const Case cases[] = {
      {"tutorial key present halves", true, 0, Protection::None, false, 80, true},
      {"tutorial key absent quarters", false, 0, Protection::None, false, 90, true},
      {"companion in the campaign", true, 0, Protection::None, true, 100, false},
      {"companion in deathmatch", true, 1, Protection::Off, true, 100, false},
      {"deathmatch, loadout open", true, 1, Protection::On, false, 100, false},
      {"deathmatch, loadout closed", true, 1, Protection::Off, false, 80, true},
      {"deathmatch, no mission hook", false, 1, Protection::None, false, 90, true},
      {"campaign ignores the loadout", true, 0, Protection::On, false, 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh(quiet_engine());
    Object& floor_obj = fresh.create_object("floor");
    floor_obj.add_component<BoxCollider>().set_size({20, 1, 20});
    floor_obj.transform().set_position({0, -0.5f, 0});
    // Stored after this case's engine is built. The second case expects the key to be absent
    // although the first one set it, so it must not carry over between engines.
    if (c.tutorial_done) Prefs::set(keys::TutFirstLevel, 1);
    // Set in each case, 0 included, because the static would otherwise keep the mode of the case
    // before.
    GameManager::ModeNum = c.mode;
    std::vector<DamageInfo> heard;
    KitEvents& events = fresh.service<KitEvents>();
    events.player_hit = [&](const DamageInfo& info) { heard.push_back(info); };
    if (c.protection != Protection::None) {
      const bool can = c.protection == Protection::Off;
      events.player_can_get_damage = [can] { return can; };
    }
    Object& root = make_player(fresh, {0, 0.02f, 0});
    fresh.step_frame();
    FpsPlayer& p = *root.get_component_in_children<FpsPlayer>();
    Object& shooter = fresh.create_object("Shooter");

    DamageInfo info;
    info.amount = 40;
    info.attacker = shooter;
    info.from_companion = c.from_companion;
    // The way shots arrive: through whatever collider they hit on the player.
    Damageable* target = damageable_of(&root);
    ASSERT_EQ(target, &p) << "the capsule's hit zone leads to the player";
    target->take_damage(info);

    EXPECT_FLOAT_EQ(p.hit_points(), c.expected_hp);
    ASSERT_EQ(heard.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_FLOAT_EQ(heard[0].amount, 40.0f) << "the indicators hear the raw damage";
      EXPECT_EQ(heard[0].attacker.get(), &shooter);
    }
  }
}

TEST_F(FpsPlayerTest, DiesBelowOneHitPointAndReportsItOnce) {
  Prefs::set(keys::TutFirstLevel, 1);  // × 0.5
  FpsPlayer& p = spawn();
  // The limit for staying alive is 1 hit point, not 0, so this hit stops exactly on it.
  p.take_damage(hit(198));  // 100 - 99 = 1: still standing
  EXPECT_FLOAT_EQ(p.hit_points(), 1.0f);
  EXPECT_FALSE(p.is_dead());
  EXPECT_EQ(deaths, 0);

  p.take_damage(hit(1));  // 0.5 is below 1
  EXPECT_TRUE(p.is_dead());
  EXPECT_EQ(deaths, 1);
  p.take_damage(hit(50));
  p.take_damage(hit(50));
  EXPECT_EQ(deaths, 1) << "one death, one report";
  // The two reports are the hits of 198 and 1; both hits of 50 came after death.
  EXPECT_EQ(reported.size(), 2u) << "hits on a dead player are not reported";

  // Dead: the controls do nothing, the look is off until respawn switches it back on.
  engine.input().press(KeyCode::W);
  engine.input().press(KeyCode::Mouse0);
  engine.step_frame();
  EXPECT_EQ(input().intent(), PlayerIntent{});
  EXPECT_FALSE(look().enabled());

  p.CallStart();
  // The test switches the look on itself here instead of relying on CallStart for it.
  look().set_enabled(true);
  engine.step_frame();
  EXPECT_FALSE(p.is_dead());
  EXPECT_FLOAT_EQ(p.hit_points(), 100.0f);
  // Neither key was pressed again: both are still held from before the respawn, so the intent
  // comes back by itself.
  EXPECT_TRUE(input().intent().fire) << "controls are back after CallStart";
  EXPECT_GT(input().intent().move.y, 0.0f);
  p.take_damage(hit(400));
  EXPECT_EQ(deaths, 2) << "each life reports its own death";
}

TEST_F(FpsPlayerTest, HealRefusedBelowOneAndCappedAtTheMaximum) {
  Prefs::set(keys::TutFirstLevel, 1);
  FpsPlayer& p = spawn();
  struct Case {
    float damage;  // dealt before healing (× 0.5)
    float heal;
    float expected;
  };
  // Traced from 100 hit points: 52 leaves 74, and 74 + 50 is capped at 100. 160 leaves 20, which
  // heals to 70. With no damage the heal changes nothing. 199 leaves 0.5, which is below 1, so the
  // heal is refused.
  for (const Case c : {Case{52, 50, 100}, Case{160, 50, 70}, Case{0, 10, 100}, Case{199, 50, 0.5f}}) {
    SCOPED_TRACE(c.damage);
    // One player serves all the cases, so each starts by refilling its hit points, even after a
    // case that killed it.
    p.CallStart();
    if (c.damage > 0) p.take_damage(hit(c.damage));
    // By name, as the consumables controller calls it.
    p.game_object().send_message("HealPlayer", c.heal);
    EXPECT_FLOAT_EQ(p.hit_points(), c.expected);
    EXPECT_LE(p.hit_points(), p.max_hit_points());
  }
}

TEST_F(FpsPlayerTest, StartValuesComeFromTheStoreAndCallStartReReadsHitPoints) {
  {
    FpsPlayer& p = spawn();
    EXPECT_FLOAT_EQ(p.hit_points(), 100.0f) << "PlayerArmour absent";
    EXPECT_FLOAT_EQ(p.max_hit_points(), 100.0f);
    EXPECT_EQ(p.MyLifes, 1) << "PlayerLives absent";
  }
  Prefs::set(keys::PlayerArmour, 130.0f);
  Prefs::set(keys::PlayerLives, 3);
  Engine::current().destroy(root());
  // spawn also repoints root() and the other accessors from the destroyed player to this one.
  FpsPlayer& p = spawn({5, 0.02f, 5});
  EXPECT_FLOAT_EQ(p.max_hit_points(), 130.0f);
  EXPECT_EQ(p.MyLifes, 3);

  p.take_damage(hit(100));
  // The store still says 3, so finding 2 after CallStart proves that lives were kept and not read
  // again.
  p.MyLifes = 2;  // the mission manager counts lives down
  Prefs::set(keys::PlayerArmour, 143.0f);  // raised by a won mission
  p.game_object().send_message("CallStart");
  EXPECT_FLOAT_EQ(p.hit_points(), 143.0f);
  EXPECT_FLOAT_EQ(p.max_hit_points(), 143.0f);
  EXPECT_EQ(p.MyLifes, 2) << "respawning does not give lives back";
}

TEST_F(FpsPlayerTest, ThirdPersonShowsTheBodyAndBacksTheCameraOff) {
  FpsPlayer& p = spawn();
  Object& cam = p.camera->game_object();
  const Vec3 eye = cam.transform().position();
  ASSERT_TRUE(p.body);
  EXPECT_FALSE(p.body->active_self());

  p.game_object().send_message("set_third_person", true);
  engine.step_frame();
  EXPECT_TRUE(p.body->active_in_hierarchy());
  const Vec3 back = cam.transform().position() - eye;
  // The dot product measures the camera's shift along the player's facing; below -2 means more
  // than 2 m backwards.
  EXPECT_LT(glm::dot(back, root().transform().forward()), -2.0f) << "behind the head";
  EXPECT_GT(back.y, 0.3f) << "and above it";
  EXPECT_EQ(p.camera->culling_mask & static_cast<int>(kit_layers::bit(kit_layers::FirstPerson)), 0)
      << "no floating weapon in front of the camera";

  // A death replay switches the replay camera on; respawning puts everything back.
  p.death_cam->set_active(true);
  p.CallStart();
  engine.step_frame();
  EXPECT_FALSE(p.third_person());
  EXPECT_FALSE(p.body->active_self());
  EXPECT_FALSE(p.death_cam->active_self());
  // Compared with the eye position taken before third person was switched on, to within a
  // millimetre.
  EXPECT_LT(glm::length(cam.transform().position() - eye), 1e-3f);
  EXPECT_NE(p.camera->culling_mask & static_cast<int>(kit_layers::bit(kit_layers::FirstPerson)), 0);
}

}  // namespace
}  // namespace ih::test
