/*
 * Fires weapons at recording targets and checks what a shot, a blow or a refused trigger pull
 * leaves behind. Most tests build a holder, place a target on the aim line, call start_and_draw
 * and then either call Fire directly or set the holder's controls and let time run. Results are
 * read from the target's hits, the clip and reserve counts, and the camera. The later tests add an
 * ads object and a panel to follow the path from an empty weapon to a melee blow and the
 * ammunition offer. Waiting matters throughout, since drawing, fire rate and reloading all refuse
 * shots for a while.
 */
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "game/kit/weapons/rewarded_video_check.h"
#include "game/kit/weapons/weapon_model.h"
#include "weapons_fixture.h"

namespace ih::test {
namespace {

/// The ads object's answer to "is the victory video loaded?", set by the test.
class FakeAds : public Component, public RewardedVideoCheck {
  IH_COMPONENT(FakeAds)

 public:
  bool loaded = false;
  // Counts the questions, so a test can tell an offer that was never considered from one that was
  // turned down.
  int asked = 0;
  bool IsRewardedVideiLoaded_Victory() override {
    ++asked;
    return loaded;
  }
};

// Both helpers work on whichever weapon is current when they are called, so switch weapons first.
// A pull that fires nothing still costs its wait.
class WeaponFireTest : public WeaponsTest {
 protected:
  /// Seconds between two shots of the current weapon, with a margin.
  double interval() { return 1.0 / current().stats.fire_rate + 0.02; }
  /// Pulls the trigger `count` times, waiting out the fire rate between pulls.
  int pulls(int count) {
    int left = 0;
    for (int i = 0; i < count; ++i) {
      left += current().Fire() ? 1 : 0;
      // The wait also follows the last pull, so a reload started by that shot is already one
      // interval old when pulls returns.
      run(interval());
    }
    return left;
  }
};

TEST_F(WeaponFireTest, AShotDeliversTheWeaponsDamageAsThePlayers) {
  make_holder();
  HitRecorder& enemy = target({0, 0.8f, 10});  // body centred on the aim line
  start_and_draw();
  ASSERT_TRUE(current().Fire());
  ASSERT_EQ(enemy.hits.size(), 1u);
  const DamageInfo& hit = enemy.hits[0];
  EXPECT_FLOAT_EQ(hit.amount, current().damage);
  EXPECT_TRUE(hit.from_player);
  EXPECT_FALSE(hit.head_shot);
  EXPECT_EQ(hit.weapon_number, 1);
  EXPECT_EQ(hit.attacker.get(), player) << "credited to the player's root";
  EXPECT_NEAR(hit.point.z, 10 - 0.3f, 0.01f) << "on the body's front face";
}

TEST_F(WeaponFireTest, AHeadZoneDoublesAndMarksTheHit) {
  make_holder();
  // With the feet at -0.2 the head, 1.8 m above them, comes to the 1.6 m aim line. The other tests
  // use 0.8 to bring the body's centre, 0.8 m up, to the same height.
  HitRecorder& enemy = target({0, -0.2f, 5});  // head centred on the aim line
  start_and_draw();
  holder->controls.aim_input = true;  // steadier
  run(0.5);
  ASSERT_TRUE(current().Fire());
  ASSERT_EQ(enemy.hits.size(), 1u);
  EXPECT_TRUE(enemy.hits[0].head_shot);
  EXPECT_FLOAT_EQ(enemy.hits[0].amount, 2 * current().damage);
}

TEST_F(WeaponFireTest, ShotgunPelletsEachDeliverTheirDamage) {
  make_holder();
  holder->give_weapon(4);
  HitRecorder& enemy = target({0, 0.8f, 3});
  start_and_draw();
  holder->WeaponButtonPressed(4);
  run(0.6);
  ASSERT_TRUE(current().Fire());
  EXPECT_EQ(static_cast<int>(enemy.hits.size()), current().stats.pellets) << "at 3 m every pellet lands";
  // The weapon's damage counts per pellet and is not shared out among them: 8 pellets of 10 would
  // make 80.
  EXPECT_FLOAT_EQ(enemy.total(), current().stats.pellets * current().damage);
}

TEST_F(WeaponFireTest, ClipEmptiesReloadRefillsFromAmmunitionAndNothingFiresWithoutIt) {
  make_holder();
  HitRecorder& enemy = target({0, 0.8f, 10});
  start_and_draw();
  Weapon& w = current();
  // An empty pull must do nothing here; with this option on it would start a melee blow.
  w.melee_when_empty = false;
  // The rounds go like this: three shots empty the clip, the reload takes 3 of 4 and leaves 1, one
  // more shot leaves 2 in the clip, the second reload takes the last 1, and three shots finish it.
  // That makes 3 + 1 + 3 = 7 shots.
  w.clip_size = 3;
  w.bullets_in_clip = 3;
  w.ammo = 4;

  EXPECT_EQ(pulls(3), 3);
  EXPECT_EQ(w.bullets_in_clip, 0);
  EXPECT_TRUE(w.is_reloading()) << "an empty clip reloads by itself while ammunition is left";
  EXPECT_FALSE(w.Fire()) << "no shot while reloading";
  // No margin is needed, because pulls already waited one interval after the shot that started
  // this reload. The reload asked for by hand further down starts from zero and so gets 0.1 s
  // extra.
  run(w.stats.reload_seconds);
  EXPECT_FALSE(w.is_reloading());
  EXPECT_EQ(w.bullets_in_clip, 3);
  EXPECT_EQ(w.ammo, 1);

  EXPECT_EQ(pulls(1), 1);
  w.Reload();  // R with a part-empty clip tops it up from what is left
  run(w.stats.reload_seconds + 0.1);
  EXPECT_EQ(w.bullets_in_clip, 3);
  EXPECT_EQ(w.ammo, 0);

  EXPECT_EQ(pulls(5), 3) << "the last clip, then nothing";
  EXPECT_EQ(w.bullets_in_clip, 0);
  EXPECT_FALSE(w.is_reloading());
  EXPECT_EQ(enemy.hits.size(), 7u);
  EXPECT_EQ(w.shots_fired(), 7);
}

TEST_F(WeaponFireTest, FireRateLimitsShots) {
  make_holder();
  start_and_draw();
  Weapon& w = current();
  EXPECT_TRUE(w.Fire());
  // No time has passed since the first shot, so the fire rate alone refuses this one; the clip
  // still has rounds.
  EXPECT_FALSE(w.Fire()) << "too soon";
  run(1.0 / w.stats.fire_rate + 0.02);
  EXPECT_TRUE(w.Fire());
}

TEST_F(WeaponFireTest, ShotsPassLayersOutsideTheMaskAndStopAtTheFirstShootable) {
  struct Case {
    const char* name;
    int screen_layer;
    bool target_hit;
  };
  const Case cases[] = {
      {"first-person model layer", kit_layers::FirstPerson, true},
      {"projectile layer", kit_layers::Projectile, true},
      {"ignore-raycast layer", k_ignore_raycast_layer, true},
      {"the player's own capsule", kit_layers::Player, true},
      {"a wall", kit_layers::Environment, false},
      {"the default layer", 0, false},
      {"another soldier", kit_layers::Enemy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an engine of its own, so the screen of an earlier case cannot stop the shot
    // of a later one.
    Engine e(quiet());
    Object& cam = e.create_object("MainCamera");
    cam.transform().set_position({0, 1.6f, 0});
    cam.add_component<Camera>();
    WeaponHolder& h = make_weapon_holder(e, cam.transform(), catalog);
    Object& screen = e.create_object("screen");
    screen.set_layer(c.screen_layer);
    screen.transform().set_position({0, 1.6f, 5});
    // Wide enough to cover the aim line and halfway to the target, so a recorded hit means that
    // the shot went through this layer.
    screen.add_component<BoxCollider>().set_size({4, 4, 0.2f});
    Object& root = e.create_object("target");
    auto& recorder = root.add_component<HitRecorder>();
    root.set_layer(kit_layers::Enemy);
    root.transform().set_position({0, 1.6f, 10});
    root.add_component<BoxCollider>().set_size({2, 2, 0.5f});
    // The first frame starts the holder and equips its weapon; the 0.6 s after it let the weapon
    // be drawn, or Fire would be refused.
    e.step_frame();
    e.advance(0.6);
    ASSERT_TRUE(h.current_weapon()->Fire());
    EXPECT_EQ(recorder.hits.size(), c.target_hit ? 1u : 0u);
  }
}

TEST_F(WeaponFireTest, ADisabledHolderNeverFires) {
  make_holder();
  HitRecorder& enemy = target({0, 0.8f, 10});
  holder->give_weapon(2);
  start_and_draw();
  holder->WeaponButtonPressed(2);  // automatic rifle
  run(0.6);
  const int clip = current().bullets_in_clip;

  holder->set_enabled(false);
  // Stays held until the end of the test. That is why the automatic rifle fires again after
  // set_enabled(true) without a new pull.
  holder->controls.fire_input = true;
  run(1.0);
  EXPECT_FALSE(current().Fire());
  // The message is still answered while the holder is disabled, hence the 1; the refusal lies in
  // the handler, as the unchanged clip shows.
  EXPECT_EQ(holder->game_object().send_message("Fire"), 1);
  EXPECT_EQ(current().game_object().send_message("Fire"), 1);
  run(0.2);
  EXPECT_TRUE(enemy.hits.empty());
  EXPECT_EQ(current().bullets_in_clip, clip);

  holder->set_enabled(true);
  run(0.5);
  EXPECT_FALSE(enemy.hits.empty()) << "and fires again once enabled";
}

TEST_F(WeaponFireTest, AHeldTriggerKeepsAnAutomaticFiringAndASemiAutomaticFiresOnce) {
  make_holder();
  HitRecorder& enemy = target({0, 0.8f, 10});
  holder->give_weapon(2);
  start_and_draw();

  holder->controls.fire_input = true;  // pistol: one pull
  run(1.0);
  EXPECT_EQ(current().shots_fired(), 1);
  // The pistol fires on the change from released to held, so the release needs some frames of its
  // own to be noticed before the next pull.
  holder->controls.fire_input = false;
  run(0.1);
  holder->controls.fire_input = true;
  run(0.1);
  EXPECT_EQ(current().shots_fired(), 2) << "a new pull fires again";
  holder->controls.fire_input = false;

  holder->WeaponButtonPressed(2);
  run(0.6);
  // The two pistol shots may already be in the list, so the rifle's hits are counted from here.
  const size_t before = enemy.hits.size();
  holder->controls.fire_input = true;
  run(1.0);
  holder->controls.fire_input = false;
  // Each weapon keeps its own count, so the pistol's shots are not in this number.
  const int shots = current().shots_fired();
  EXPECT_NEAR(shots, current().stats.fire_rate, 2.0) << "a second of automatic fire";
  EXPECT_GT(enemy.hits.size(), before + static_cast<size_t>(shots) / 2) << "most shots land at 10 m";
}

TEST_F(WeaponFireTest, ShootingKicksTheViewUpAndItSettlesBack) {
  make_holder();
  start_and_draw();
  ASSERT_TRUE(current().Fire());
  EXPECT_GT(current().model->kick_amount(), 0.0f) << "the model kicks back";
  // The model's kick can be read straight after Fire, but the camera's is checked after a frame
  // has passed.
  engine.step_frame();
  EXPECT_GT(camera->transform().forward().y, 0.01f);
  run(2.0);
  EXPECT_NEAR(camera->transform().forward().y, 0.0f, 1e-4f);
  EXPECT_NEAR(current().model->kick_amount(), 0.0f, 1e-3f);
}

TEST_F(WeaponFireTest, AShotPushesALooseBody) {
  make_holder();
  Object& crate = wall({0, 1.6f, 6}, {0.5f, 0.5f, 0.5f}, 0, "crate");
  auto& body = crate.add_component<Rigidbody>();
  // Nothing holds the crate up, so with gravity it would drop off the aim line before the shot.
  body.set_use_gravity(false);
  start_and_draw();
  ASSERT_TRUE(current().Fire());
  run(0.1);
  EXPECT_GT(body.velocity().z, 0.0f);
}

TEST_F(WeaponFireTest, RestartRefillsTheClipAndDropsReloadAndAim) {
  make_holder();
  const float base = camera->field_of_view;
  start_and_draw();
  Weapon& w = current();
  // Leaves the clip part empty, so that the reload below has something to do.
  pulls(3);
  w.Reload();
  holder->controls.aim_input = true;
  run(0.1);
  ASSERT_TRUE(w.is_reloading());
  // No frame runs between this release and the restart, so the view is still zoomed and the
  // restored field of view is the restart's own work. The checks after it run without a frame too:
  // restart has to finish everything within the call.
  holder->controls.aim_input = false;
  EXPECT_EQ(holder->game_object().send_message("restart"), 1);
  EXPECT_EQ(w.bullets_in_clip, w.clip_size);
  EXPECT_FALSE(w.is_reloading());
  EXPECT_FALSE(holder->is_aiming());
  EXPECT_FLOAT_EQ(camera->field_of_view, base);
  EXPECT_EQ(holder->current_weapon(), &w);
  EXPECT_TRUE(w.Fire()) << "ready at once after a respawn";
}

// ---- Melee and the ammunition offer ---------------------------------------------------------

class AmmoOfferTest : public WeaponFireTest {
 protected:
  FakeAds* ads = nullptr;
  Object* panel = nullptr;

  // Takes the place of make_holder and comes before start_and_draw. The panel starts inactive, so
  // finding it active later proves that the offer opened it.
  void make_offer(bool loaded) {
    make_holder();
    Object& ads_object = engine.create_object("AdManager");
    ads = &ads_object.add_component<FakeAds>();
    ads->loaded = loaded;
    panel = &engine.create_object("PanelForGetAmmo");
    panel->set_active(false);
    holder->ads_obj = Ref<Object>(ads_object);
    holder->PanelForGetAmmo = Ref<Object>(panel);
  }
};

TEST_F(AmmoOfferTest, MeleeOpensTheOfferOnlyWhenTheVideoIsLoaded) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded" : "not loaded");
    Engine e(quiet());
    Object& cam = e.create_object("MainCamera");
    cam.transform().set_position({0, 1.6f, 0});
    cam.add_component<Camera>();
    WeaponHolder& h = make_weapon_holder(e, cam.transform(), catalog);
    Object& ads_object = e.create_object("AdManager");
    ads_object.add_component<FakeAds>().loaded = loaded;
    Object& offer = e.create_object("PanelForGetAmmo");
    offer.set_active(false);
    h.ads_obj = Ref<Object>(ads_object);
    h.PanelForGetAmmo = Ref<Object>(offer);
    Object& root = e.create_object("target");
    root.set_layer(kit_layers::Enemy);
    root.transform().set_position({0, 1.6f, 1.5f});
    root.add_component<BoxCollider>().set_size({1, 1, 0.4f});
    auto& enemy = root.add_component<HitRecorder>();
    e.step_frame();
    e.advance(0.6);

    h.controls.melee_pressed = true;
    // The offer is decided in the very frame of the press, while the blow may land later, so the
    // hit is checked only after another second.
    e.step_frame();
    EXPECT_EQ(offer.active_self(), loaded);
    // Holds the number of the weapon that the offer is for, and stays 0 when no offer was made.
    EXPECT_EQ(h.CalledFromWeaponNumber, loaded ? 1 : 0);
    e.advance(1.0);
    ASSERT_EQ(enemy.hits.size(), 1u) << "the blow lands either way";
    EXPECT_FLOAT_EQ(enemy.hits[0].amount, h.current_weapon()->melee_damage);
    EXPECT_TRUE(enemy.hits[0].from_player);
  }
}

TEST_F(AmmoOfferTest, FireWithNothingLeftMeleesAndOffersAmmunition) {
  make_offer(true);
  holder->give_weapon(2);
  start_and_draw();
  holder->WeaponButtonPressed(2);
  run(0.6);
  Weapon& rifle = current();
  // One round and no reserve: the next shot empties the weapon and no reload can follow.
  rifle.bullets_in_clip = 1;
  rifle.ammo = 0;
  EXPECT_TRUE(rifle.Fire());
  EXPECT_FALSE(panel->active_self()) << "a shot is not a melee";
  // Without this wait the next pull could be refused by the fire rate instead of by the empty
  // weapon.
  run(interval());
  // False only says that no shot left the barrel; the same call has started the melee blow.
  EXPECT_FALSE(rifle.Fire());
  EXPECT_TRUE(rifle.is_meleeing());
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(holder->CalledFromWeaponNumber, 2);

  // The reward fills the weapon in that slot.
  holder->RefillAmmoFromOffer();
  EXPECT_EQ(rifle.ammo, rifle.GiveThisAmmoOnWatchAd);
  EXPECT_GT(rifle.ammo, 0);
}

TEST_F(AmmoOfferTest, NoOfferWithoutTheOptionAnAdsObjectOrWhileAmmunitionIsLeft) {
  make_offer(true);
  start_and_draw();
  Weapon& w = current();
  w.bullets_in_clip = 0;
  w.ammo = 5;
  w.Fire();
  EXPECT_TRUE(w.is_reloading()) << "ammunition left: a reload, not a melee";
  EXPECT_FALSE(panel->active_self());
  // The ads object was not even asked: with a reserve left, the reload is chosen before any offer
  // comes up.
  EXPECT_EQ(ads->asked, 0);

  // Ends the reload from the first part, which would otherwise refuse the next pull. It also
  // refills the clip, so the clip has to be emptied again.
  holder->restart();
  w.bullets_in_clip = 0;
  w.ammo = 0;
  w.melee_when_empty = false;
  w.Fire();
  EXPECT_FALSE(w.is_meleeing());
  EXPECT_FALSE(panel->active_self());

  holder->ads_obj.reset();
  // Called directly, the blow does not depend on melee_when_empty, which is still off. Only the
  // missing ads object keeps the offer shut.
  w.Melee();
  EXPECT_TRUE(w.is_meleeing());
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(holder->CalledFromWeaponNumber, 0);
}

}  // namespace
}  // namespace ih::test
