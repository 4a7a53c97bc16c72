/*
 * Checks how the holder sets up its weapons from stored preferences and how it switches and zooms
 * afterwards. Upgrade levels and the carried slot are put into the preferences before the holder's
 * first frame, which turns them into weapon values and an equipped slot. Later choices come in
 * through WeaponButtonPressed or the one-frame controls, and a switch is stored under MyWeapon.
 * Slots and weapon numbers are different things, joined by the WeaponOrderNumber table. Aiming is
 * followed through the camera's field of view, the scope overlay and the first-zoom hook.
 */
#include <algorithm>
#include <optional>

#include "game/kit/weapons/weapon_model.h"
#include "game/state/pref_keys.h"
#include "weapons_fixture.h"

namespace ih::test {
namespace {

/// Counts the walk-speed recomputations the holder asks for.
class SpeedListener : public Component {
  IH_COMPONENT(SpeedListener)

 public:
  int calls = 0;
  void AdjustSpeed() { ++calls; }
  // Without this entry the message finds no handler here and the count stays at zero.
  static void bind(MessageTable& t) { t.on("AdjustSpeed", &SpeedListener::AdjustSpeed); }
};

using WeaponHolderTest = WeaponsTest;

TEST_F(WeaponHolderTest, UpgradeLevelKeysPickClipDamageAndAmmunition) {
  struct Case {
    const char* name;
    std::optional<int> clip, damage, stability;  // stored levels; nullopt = key absent
    int want_clip, want_damage, want_stability;  // levels whose table values must come out
  };
  const Case cases[] = {
      {"all absent: the bars' initial levels", {}, {}, {}, 1, 1, 1},
      {"each key picks its own level", 3, 2, 5, 3, 2, 5},
      {"a missing key among present ones", 4, {}, 2, 4, 1, 2},
      {"level 0 reads as level 1", 0, 0, 0, 1, 1, 1},
      {"past the last level reads as the last", 99, 99, 99, 5, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e(quiet());
    PrefsStore& prefs = e.prefs();
    // The levels have to be stored before the holder below is built and started, as that is when
    // they are turned into weapon values.
    for (int n = 1; n <= catalog.count(); ++n) {
      if (c.clip) prefs.set_int(keys::weapon_clipsize(n), *c.clip);
      if (c.damage) prefs.set_int(keys::weapon_damage(n), *c.damage);
      if (c.stability) prefs.set_int(keys::weapon_stability(n), *c.stability);
    }
    Object& cam = e.create_object("MainCamera");
    cam.add_component<Camera>();
    WeaponHolder& h = make_weapon_holder(e, cam.transform(), catalog);
    e.step_frame();
    for (const WeaponSpec& entry : catalog.weapons()) {
      SCOPED_TRACE(entry.name);
      const Weapon& w = *h.weapon_by_number(entry.number);
      // A bar with fewer levels (the grenade's clip has one) stops at its last.
      const auto at = [](const UpgradeBar& bar, int level) {
        // The level is used directly as the index, so level 1 reads values[1]. On a bar with one
        // level, a wanted level 5 becomes min(5, 1) = 1.
        return bar.values[static_cast<size_t>(std::min(level, bar.table_levels()))];
      };
      EXPECT_EQ(w.clip_size, static_cast<int>(at(entry.clip_size, c.want_clip)));
      EXPECT_EQ(w.bullets_in_clip, w.clip_size) << "missions start with a full clip";
      EXPECT_FLOAT_EQ(w.damage, at(entry.damage, c.want_damage));
      // Despite its name, the stability bar supplies the ammunition carried besides the clip.
      EXPECT_EQ(w.ammo, static_cast<int>(at(entry.stability, c.want_stability)));
      EXPECT_EQ(w.GiveThisAmmoOnWatchAd, w.ammo) << "the offer refills the mission's ammunition";
      EXPECT_FLOAT_EQ(w.MyWeight, entry.weight);
    }
  }
}

TEST_F(WeaponHolderTest, LevelsOfOneWeaponDoNotLeakIntoAnother) {
  engine.prefs().set_int(keys::weapon_damage(2), 5);
  make_holder();
  engine.step_frame();
  EXPECT_FLOAT_EQ(holder->weapon_by_number(2)->damage, catalog.find(2)->damage.values[5]);
  // Weapon 1 has no stored key and must stay at level 1; reading one key for all weapons would
  // give it level 5 as well.
  EXPECT_FLOAT_EQ(holder->weapon_by_number(1)->damage, catalog.find(1)->damage.values[1]);
}

TEST_F(WeaponHolderTest, MyWeaponAbsentIsWrittenOneAndSlotOneEquipped) {
  make_holder();
  // Building the holder writes nothing yet; the key appears with the first frame.
  EXPECT_FALSE(engine.prefs().has_key("MyWeapon"));
  engine.step_frame();
  EXPECT_EQ(engine.prefs().get_int("MyWeapon", -1), 1);
  EXPECT_EQ(holder->current_slot(), 1);
  for (int n = 1; n <= catalog.count(); ++n) {
    EXPECT_EQ(holder->weapon_by_number(n)->game_object().active_self(), n == 1) << "weapon " << n;
  }
}

TEST_F(WeaponHolderTest, MyWeaponIsEquippedThroughTheSlotTable) {
  engine.prefs().set_int("MyWeapon", 2);
  make_holder();
  // Changed between building and the first frame, because that frame looks the stored slot up in
  // this table.
  holder->WeaponOrderNumber[2] = 5;  // the scene put the machine gun in slot 2
  engine.step_frame();
  EXPECT_EQ(holder->current_slot(), 2);
  EXPECT_EQ(holder->current_weapon()->number(), 5);
  EXPECT_TRUE(holder->weapon_by_number(5)->game_object().active_self());
  EXPECT_FALSE(holder->weapon_by_number(2)->game_object().active_self());
  // Ownership goes by slot, so the question is about slot 2 although weapon 5 sits in it.
  EXPECT_TRUE(holder->is_owned(2)) << "the weapon carried into the mission is owned";
  EXPECT_FLOAT_EQ(holder->current_weight(), catalog.find(5)->weight);
}

TEST_F(WeaponHolderTest, MyWeaponPointingAtNoWeaponFallsBackToSlotOne) {
  engine.prefs().set_int("MyWeapon", 42);
  make_holder();
  engine.step_frame();
  EXPECT_EQ(holder->current_slot(), 1);
  EXPECT_EQ(engine.prefs().get_int("MyWeapon", 0), 42) << "only an absent key is written";
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "MyWeapon"));
}

TEST_F(WeaponHolderTest, WeaponButtonPressedEquipsOwnedSlotsStoresThemAndAsksForSpeed) {
  make_holder();
  auto& speed = player->add_component<SpeedListener>();
  engine.step_frame();
  // The start has already asked for the speed, so later switches are counted from this number, one
  // call for each.
  const int after_start = speed.calls;
  EXPECT_GE(after_start, 1) << "the first weapon's weight counts too";

  holder->give_weapon(3);
  EXPECT_EQ(holder->game_object().send_message("WeaponButtonPressed", 3), 1);
  EXPECT_EQ(holder->current_slot(), 3);
  EXPECT_EQ(engine.prefs().get_int("MyWeapon", 0), 3);
  EXPECT_EQ(speed.calls, after_start + 1);
  EXPECT_FLOAT_EQ(holder->current_weight(), catalog.find(3)->weight);

  // A loadout or HUD button equips what it asks for, given or not.
  holder->WeaponButtonPressed(4);
  EXPECT_EQ(holder->current_slot(), 4);
  EXPECT_EQ(engine.prefs().get_int("MyWeapon", 0), 4);
  EXPECT_EQ(speed.calls, after_start + 2);

  // The number keys reach owned slots only.
  holder->controls.slot_pressed = 5;
  // Slot 5 was never given, so the key press must change neither the equipped slot nor the stored
  // one.
  engine.step_frame();
  EXPECT_EQ(holder->current_slot(), 4);
  EXPECT_EQ(engine.prefs().get_int("MyWeapon", 0), 4);

  holder->WeaponButtonPressed(0);  // slot 0 is never a weapon
  holder->give_weapon(0);
  EXPECT_FALSE(holder->is_owned(0));
  EXPECT_EQ(holder->current_slot(), 4);
}

TEST_F(WeaponHolderTest, NumberKeysAndNextWeaponSwitchAmongOwnedSlots) {
  make_holder();
  holder->give_weapon(2);
  holder->give_weapon(4);
  engine.step_frame();
  holder->controls.next_weapon_pressed = true;
  engine.step_frame();
  EXPECT_EQ(holder->current_slot(), 2);
  // Has to be set again for each step, since the frame that acts on a press also clears it.
  holder->controls.next_weapon_pressed = true;
  engine.step_frame();
  EXPECT_EQ(holder->current_slot(), 4) << "slot 3 is not owned";
  holder->controls.next_weapon_pressed = true;
  engine.step_frame();
  EXPECT_EQ(holder->current_slot(), 1) << "wraps around";
  EXPECT_FALSE(holder->controls.next_weapon_pressed) << "a press lasts one frame";
  holder->controls.slot_pressed = 4;
  engine.step_frame();
  EXPECT_EQ(holder->current_slot(), 4);
  EXPECT_EQ(engine.prefs().get_int("MyWeapon", 0), 4);
}

TEST_F(WeaponHolderTest, FirstZoomOfAMissionCallsTheScopeHookOnce) {
  int calls = 0;
  // The hook is set before the holder exists, so that no zoom can come before it. It counts into a
  // local variable, which must outlive its use by the engine.
  engine.service<KitEvents>().scope_first_used = [&] { ++calls; };
  make_holder();
  start_and_draw();
  EXPECT_EQ(calls, 0) << "nothing before the first zoom";
  // Five aims, a slider zoom, a change of weapon and a respawn all fall into one mission and may
  // add up to a single call.
  for (int i = 0; i < 5; ++i) {
    holder->controls.aim_input = true;
    run(0.3);
    holder->controls.aim_input = false;
    run(0.3);
  }
  holder->fov_radial_slider_value(60.0f);
  holder->give_weapon(3);
  holder->WeaponButtonPressed(3);
  holder->controls.aim_input = true;
  run(0.5);
  holder->restart();  // a respawn is the same mission
  holder->controls.aim_input = true;
  run(0.5);
  EXPECT_EQ(calls, 1);

  // The next mission builds a new holder and hears the hook again.
  Engine next(quiet());
  int next_calls = 0;
  next.service<KitEvents>().scope_first_used = [&] { ++next_calls; };
  Object& cam = next.create_object("MainCamera");
  cam.add_component<Camera>();
  WeaponHolder& h = make_weapon_holder(next, cam.transform(), catalog);
  next.step_frame();
  h.fov_radial_slider_value(30.0f);
  // Zooming out in between makes the next value a new zoom, which would bring the count to 2 if
  // the hook were called for each one.
  h.fov_radial_slider_value(0.0f);
  h.fov_radial_slider_value(30.0f);
  EXPECT_EQ(next_calls, 1) << "the zoom slider counts as a zoom";
}

TEST_F(WeaponHolderTest, AimingZoomsTheViewAndOnlyAScopeShowsTheOverlay) {
  make_holder();
  const float base = camera->field_of_view;
  holder->give_weapon(3);
  start_and_draw();

  holder->controls.aim_input = true;
  // Short enough to catch the view on its way: zooming in lowers the field of view, so it must lie
  // between the base and the weapon's zoom_fov.
  run(0.05);
  EXPECT_LT(camera->field_of_view, base);
  EXPECT_GT(camera->field_of_view, catalog.find(1)->zoom_fov) << "the zoom is smooth";
  run(1.0);
  EXPECT_NEAR(camera->field_of_view, catalog.find(1)->zoom_fov, 0.1f);
  EXPECT_FALSE(holder->scope_overlay_visible()) << "iron sights";

  holder->WeaponButtonPressed(3);
  run(0.5);
  holder->controls.aim_input = true;
  run(1.0);
  EXPECT_NEAR(camera->field_of_view, catalog.find(3)->zoom_fov, 0.1f);
  EXPECT_TRUE(holder->scope_overlay_visible());
  EXPECT_TRUE(current().model->hidden()) << "the rifle is out of the way of the scope";

  holder->controls.aim_input = false;
  run(1.0);
  EXPECT_NEAR(camera->field_of_view, base, 0.1f);
  EXPECT_FALSE(holder->scope_overlay_visible());
  EXPECT_FALSE(current().model->hidden());
}

TEST_F(WeaponHolderTest, DisablingTheHolderPutsTheViewBack) {
  make_holder();
  const float base = camera->field_of_view;
  start_and_draw();
  holder->controls.aim_input = true;
  run(1.0);
  holder->set_enabled(false);
  // No frame runs after the holder is disabled, so the view must jump back within that call and
  // not glide as it does on releasing the aim. The aim control is still held, yet is_aiming must
  // say no.
  EXPECT_FLOAT_EQ(camera->field_of_view, base);
  EXPECT_FALSE(holder->is_aiming());
}

}  // namespace
}  // namespace ih::test
