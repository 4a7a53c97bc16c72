// The soldier's damage rules, its blink protection, the kill counters and the death hooks.
#include <string>

#include "engine/render/mesh_renderer.h"
#include "game/kit/weapons/explosion.h"
#include "game/kit/weapons/shot.h"
#include "soldier_fixture.h"

namespace ih::test {
namespace {

// Says who fired. A player is marked by a flag alone, a companion by a flag and an attacker, an
// enemy by its attacker alone, and Nobody leaves all of these unset.
enum class From { Player, Companion, Enemy, Nobody };

// One row of the damage rules. The mode is written to GameManager::ModeNum, 0 for the campaign and
// 1 for team deathmatch, and matters because can_get_damage protects in the latter alone.
struct DamageCase {
  const char* name;
  bool victim_is_companion;
  int mode;
  bool can_get_damage;
  From from;
  float expected_hit_points;  // of 100, after a hit of 10
};

class SoldierDamageTest : public SoldierTest {};

TEST_F(SoldierDamageTest, DamageTable) {
  const DamageCase cases[] = {
      {"player hits an enemy: doubled", false, 0, true, From::Player, 80},
      {"no attacker: doubled", false, 0, true, From::Nobody, 80},
      {"player cannot hurt a companion", true, 0, true, From::Player, 100},
      {"companion cannot hurt a companion", true, 1, true, From::Companion, 100},
      {"enemy hurts a companion", true, 1, true, From::Enemy, 80},
      {"companion hurts an enemy", false, 1, true, From::Companion, 80},
      {"enemies do not hurt each other", false, 0, true, From::Enemy, 100},
      {"team deathmatch protection", false, 1, false, From::Player, 100},
      {"protected companion in team deathmatch", true, 1, false, From::Enemy, 100},
      {"protection means nothing in the campaign", false, 0, false, From::Player, 80},
  };
  // These two serve as attackers in the damage records and never need to fire, so they stand well
  // away from the row of victims.
  Soldier& enemy_shooter = enemy({30, 0, 30});
  Soldier& companion_shooter = companion({-30, 0, 30});
  float x = -20;
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::ModeNum = c.mode;
    SoldierSettings s;
    // The step is added before use, so the ten victims stand 4 m apart from x = -16 to 20 and do
    // not overlap, although earlier ones remain in the scene.
    s.position = {x += 4, 0, 0};
    s.is_companion = c.victim_is_companion;
    s.can_get_damage = c.can_get_damage;
    Soldier& victim = soldier(s);
    DamageInfo info;
    info.amount = 10;
    info.point = victim.chest_position();
    info.from_player = c.from == From::Player;
    info.from_companion = c.from == From::Companion;
    if (c.from == From::Companion) info.attacker = &companion_shooter.game_object();
    // With neither flag set, this reference is the one thing that tells an enemy's hit from a hit
    // by nobody, so the victim must find the shooter's side through it.
    if (c.from == From::Enemy) info.attacker = &enemy_shooter.game_object();
    // The hit is handed over directly, so aim and bullets have no say. A hit of 10 that counts is
    // doubled and leaves 80; one that is refused leaves 100.
    victim.take_damage(info);
    EXPECT_FLOAT_EQ(victim.hit_points, c.expected_hit_points);
    EXPECT_FALSE(victim.is_dead());
  }
}

TEST_F(SoldierDamageTest, BlinksForItsFramesThenRestoresTheMaterialAndLiftsProtection) {
  // Protection has no effect in the campaign, so without this mode the hits during the blink would
  // hurt.
  GameManager::ModeNum = 1;
  SoldierSettings s;
  s.can_get_damage = false;
  s.can_blink = true;
  Soldier& fresh = soldier(s);
  ASSERT_FALSE(fresh.blink_renderers.empty());
  Renderer& body = *fresh.blink_renderers.front();
  const MaterialRef own = fresh.first_material;
  ASSERT_NE(own, fresh.second_material);
  EXPECT_EQ(body.shared_material(), own);

  DamageInfo shot;
  shot.amount = 10;
  shot.from_player = true;
  int frames = 0;
  int flashes = 0;
  MaterialRef previous = body.shared_material();
  int changes = 0;
  // The loop ends when the protection lifts. The limit of 400 turns a blink that never ends into a
  // failed frame count below instead of a hang.
  while (!fresh.CanGetDamage && frames < 400) {
    engine.step_frame();
    ++frames;
    if (body.shared_material() == fresh.second_material) ++flashes;
    if (body.shared_material() != previous) ++changes;
    if (frames <= Soldier::k_blink_frames) {
      ASSERT_EQ(body.shared_material(), frames % 2 == 1 ? fresh.second_material : own) << frames;
    }
    previous = body.shared_material();
    // The frame that ends the blink also lifts the protection, so the shot is held back then.
    // Otherwise it would land and spoil the later check for exactly one hit.
    if (!fresh.CanGetDamage) {
      fresh.take_damage(shot);
      ASSERT_FLOAT_EQ(fresh.hit_points, 100) << "hurt while blinking, frame " << frames;
    }
  }
  EXPECT_EQ(frames, Soldier::k_blink_frames + 1) << "the blink's frames, then the end";
  // The restore counts as a change as well, so the last blink frame must show the second material,
  // which happens on odd frames; the number of blink frames is therefore odd. With 5, the flashes
  // fall on frames 1, 3 and 5 and the restore on frame 6, giving 6 changes and 3 flashes.
  EXPECT_EQ(changes, Soldier::k_blink_frames + 1) << "a different material every frame";
  EXPECT_EQ(flashes, (Soldier::k_blink_frames + 1) / 2);
  EXPECT_EQ(body.shared_material(), own) << "the first material is back";
  EXPECT_FALSE(fresh.CanBlink);
  for (const Ref<Renderer>& r : fresh.blink_renderers) EXPECT_EQ(r->shared_material(), own);

  engine.run_frames(5);
  EXPECT_EQ(body.shared_material(), own) << "the blink is over";
  fresh.take_damage(shot);
  EXPECT_FLOAT_EQ(fresh.hit_points, 80) << "protection lifted";
}

// A head shot can arrive in two ways, through the head zone's own object or as a hit on the
// character whose point lies on the head. The two flags keep these apart so that each is tested
// without the other.
struct KillCase {
  const char* name;
  bool from_player;
  bool through_head_zone;
  bool head_point_only;  // delivered to the character, but the point is on the head
  int killed_by_player;
  int head_shots;
};

TEST_F(SoldierDamageTest, KillsCountForThePlayerAndHeadShotsForBoth) {
  const KillCase cases[] = {
      {"player's head shot through the zone", true, true, false, 1, 1},
      {"player's shot on the head point", true, false, true, 1, 1},
      {"player's body shot", true, false, false, 1, 0},
      {"someone else's head shot", false, true, false, 0, 0},
  };
  float x = -10;
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters are static and outlive a soldier, so they are cleared for each case; a kill
    // from the row before would otherwise be counted again.
    GameManager::SoldiersKilledByPlayerTDM = 0;
    GameManager::head_shot_count = 0;
    int notified = 0;
    // Set anew in each round because the lambda refers to that round's own counter.
    events.head_shot = [&] { ++notified; };
    Soldier& victim = enemy({x += 5, 0, 10});
    engine.step_frame();
    DamageInfo info;
    info.amount = 200;
    info.from_player = c.from_player;
    info.point = c.head_point_only ? victim.head_position() : victim.chest_position();
    if (c.through_head_zone) {
      // The point in the record is still the chest here, so the head shot can be recognised by
      // nothing but the zone it came through.
      ASSERT_TRUE(kit::deliver_damage(victim.head.get(), info));
    } else {
      victim.take_damage(info);
    }
    ASSERT_TRUE(victim.is_dead());
    victim.take_damage(info);  // a second bullet into the body changes nothing
    EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, c.killed_by_player);
    EXPECT_EQ(GameManager::head_shot_count, c.head_shots);
    EXPECT_EQ(notified, c.head_shots);
  }
}

TEST_F(SoldierDamageTest, AHeadShotHurtsMoreThanABodyShot) {
  Soldier& a = enemy({0, 0, 10});
  Soldier& b = enemy({4, 0, 10});
  engine.step_frame();
  DamageInfo info;
  info.amount = 5;
  info.from_player = true;
  info.point = a.chest_position();
  a.take_damage(info);
  // The record is reused unchanged, with its point on the other soldier's chest. Amount and
  // shooter are the same, so the greater loss comes from the head zone alone.
  ASSERT_TRUE(kit::deliver_damage(b.head.get(), info));
  EXPECT_FLOAT_EQ(a.hit_points, 90);
  EXPECT_LT(b.hit_points, a.hit_points);
}

TEST_F(SoldierDamageTest, DeathReachesTheRightHookOnceAndStopsTheSoldier) {
  struct Case {
    const char* name;
    bool companion;
    bool sniper;
  };
  for (const Case c : {Case{"enemy", false, false}, Case{"sniper", false, true},
                       Case{"companion", true, false}}) {
    SCOPED_TRACE(c.name);
    int enemy_calls = 0;
    int sniper_calls = 0;
    int companion_calls = 0;
    // One hook serves ordinary enemies and snipers, told apart by its argument. Separate counters
    // show that a sniper's death is not reported as an ordinary one.
    events.enemy_died = [&](bool is_sniper) { ++(is_sniper ? sniper_calls : enemy_calls); };
    events.companion_died = [&] { ++companion_calls; };
    SoldierSettings s;
    s.is_companion = c.companion;
    s.is_sniper = c.sniper;
    s.position = {c.companion ? -5.0f : 5.0f, 0, c.sniper ? 5.0f : 0.0f};
    Soldier& victim = soldier(s);
    victim.AmAttacking = true;
    engine.step_frame();
    // The reference does not keep the body alive: it turns false once the object is destroyed,
    // which lets the test watch for the removal without touching a dead object.
    const Ref<Object> body = &victim.game_object();

    for (int i = 0; i < 3; ++i) victim.apply_damage(40);  // the third hit is past death
    // An air strike on a body that is already dead must not report a second death, so the counts
    // below stay at one.
    victim.DieWithAirStrike();
    EXPECT_TRUE(victim.is_dead());
    EXPECT_EQ(enemy_calls, !c.companion && !c.sniper ? 1 : 0);
    EXPECT_EQ(sniper_calls, c.sniper ? 1 : 0);
    EXPECT_EQ(companion_calls, c.companion ? 1 : 0);
    EXPECT_FALSE(victim.AmAttacking);
    EXPECT_FALSE(ai(victim).enabled());
    EXPECT_FALSE(attack(victim).enabled());
    EXPECT_FALSE(victim.get_component<CharacterController>()->in_world()) << "shots pass through";

    run(1.0);
    EXPECT_TRUE(body) << "the body lies there a while";
    EXPECT_GT(std::abs(victim.model->transform().local_euler_angles().x - 0.0f), 45.0f)
        << "it fell over";
    // One second has already passed since the death, so this wait ends a second after the body's
    // time is up.
    run(victim.corpse_seconds);
    EXPECT_FALSE(body) << "then it is removed";
  }
}

TEST_F(SoldierDamageTest, DieWithAirStrikeKillsShowsTheBlastAndReportsOnce) {
  int died = 0;
  int blasts = 0;
  Vec3 blast_at(0);
  events.enemy_died = [&](bool) { ++died; };
  events.air_strike_blast = [&](const Vec3& at) {
    ++blasts;
    blast_at = at;
  };
  Soldier& target = enemy({7, 0, -3});
  engine.step_frame();
  // The first strike arrives by message, as a caller that knows just the name would send it. The
  // direct call after it hits a dead soldier, so both counters must still read 1.
  ASSERT_EQ(target.game_object().send_message("DieWithAirStrike"), 1) << "reachable by name";
  target.DieWithAirStrike();
  EXPECT_TRUE(target.is_dead());
  EXPECT_EQ(died, 1);
  EXPECT_EQ(blasts, 1);
  EXPECT_NEAR(glm::length(blast_at - Vec3(7, 0, -3)), 0.0f, 0.05f);
  EXPECT_NE(engine.find_object_of_type<Explosion>(), nullptr) << "its explosion is shown";
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0) << "not the player's own kill";
}

}  // namespace
}  // namespace ih::test
