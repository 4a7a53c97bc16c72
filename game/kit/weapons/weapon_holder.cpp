/*
 * Manages the carried weapons and ties the equipped one to the player's controls and camera. A
 * slot maps through WeaponOrderNumber to a weapon number, which indexes `weapons_`; ownership is
 * kept by slot. On start it loads upgrade levels and equips the starting or saved slot. Each
 * update reads the controls, switches weapon, passes the controls on and then blends the zoom.
 * late_update clears the one-frame presses and turns the camera by the change in recoil, so it has
 * to follow update.
 */
#include "game/kit/weapons/weapon_holder.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/kit/kit_events.h"
#include "game/kit/player/player_input.h"
#include "game/kit/player/player_motor.h"
#include "game/kit/weapons/rewarded_video_check.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_model.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {

/// Zoomed in this far, a scope fills the view.
constexpr float k_scope_shown_at = 0.85f;

}  // namespace

WeaponControls WeaponControls::from(const PlayerIntent& intent) {
  WeaponControls c;
  c.fire_input = intent.fire;
  c.aim_input = intent.aim;
  c.reload_pressed = intent.reload;
  c.melee_pressed = intent.melee;
  c.next_weapon_pressed = intent.next_weapon;
  c.slot_pressed = intent.weapon_slot;
  c.grenade_pressed = intent.grenade;
  return c;
}

void WeaponHolder::bind(MessageTable& t) {
  t.on("WeaponButtonPressed", &WeaponHolder::WeaponButtonPressed);
  t.on("give_weapon", &WeaponHolder::give_weapon);
  t.on("restart", &WeaponHolder::restart);
  t.on("Fire", &WeaponHolder::Fire);
  t.on(k_fov_radial_slider_value, &WeaponHolder::fov_radial_slider_value);
  t.on("RefillAmmoFromOffer", &WeaponHolder::RefillAmmoFromOffer);
}

// The number is the index, so adding number 5 to an empty list makes six entries and leaves the
// gaps null. A second weapon with the same number replaces the first.
void WeaponHolder::add_weapon(Weapon& weapon) {
  const int n = weapon.number();
  if (n < 1) {
    Log::warning("WeaponHolder: a weapon without a number was not added");
    return;
  }
  if (static_cast<int>(weapons_.size()) <= n) weapons_.resize(static_cast<size_t>(n) + 1);
  weapons_[static_cast<size_t>(n)] = Ref<Weapon>(weapon);
}

Weapon* WeaponHolder::weapon_by_number(int number) const {
  if (number < 1 || number >= static_cast<int>(weapons_.size())) return nullptr;
  return weapons_[static_cast<size_t>(number)].get();
}

// Two lookups: if slot 2 holds the number 7, the result is `weapons_[7]`. Null covers a bad slot,
// an empty one and a number with no weapon added.
Weapon* WeaponHolder::weapon_in_slot(int slot) const {
  if (slot < 1 || slot >= static_cast<int>(WeaponOrderNumber.size())) return nullptr;
  return weapon_by_number(WeaponOrderNumber[static_cast<size_t>(slot)]);
}

// A count of 3 gives {0, 1, 2, 3}, with entry 0 as a placeholder because slots start at 1.
// Ownership flags already set for the remaining slots are kept.
void WeaponHolder::reset_slots(int count) {
  WeaponOrderNumber.assign(static_cast<size_t>(std::max(count, 0)) + 1, 0);
  for (int slot = 1; slot <= count; ++slot) WeaponOrderNumber[static_cast<size_t>(slot)] = slot;
  owned.resize(WeaponOrderNumber.size(), false);
}

bool WeaponHolder::is_owned(int slot) const {
  return slot >= 1 && slot < static_cast<int>(owned.size()) && owned[static_cast<size_t>(slot)];
}

// Grows the list as needed and does not check that the slot holds a weapon; next_owned_slot and
// grenade_slot test for that themselves.
void WeaponHolder::give_weapon(int slot) {
  if (slot < 1) return;  // slot 0 is never a weapon
  if (static_cast<int>(owned.size()) <= slot) owned.resize(static_cast<size_t>(slot) + 1, false);
  owned[static_cast<size_t>(slot)] = true;
}

Weapon* WeaponHolder::current_weapon() const { return weapon_in_slot(current_slot_); }

float WeaponHolder::current_weight() const {
  const Weapon* w = current_weapon();
  return w ? w->MyWeight : 0.0f;
}

Camera* WeaponHolder::camera() const {
  const Transform* parent = transform().parent();
  return parent ? parent->game_object().get_component_in_parent<Camera>() : nullptr;
}

// Without a camera the holder's own transform serves as the aim, so its weapons can still fire.
Transform& WeaponHolder::aim() const {
  if (Camera* cam = camera()) return cam->transform();
  return transform();
}

// An empty slot returns before anything changes, so the current weapon stays out. Ownership is not
// tested here; callers that care must do it first.
bool WeaponHolder::equip_slot(int slot) {
  Weapon* chosen = weapon_in_slot(slot);
  if (!chosen) return false;
  for (const Ref<Weapon>& w : weapons_) {
    if (w && w.get() != chosen) w->game_object().set_active(false);
  }
  chosen->game_object().set_active(true);
  if (slot != current_slot_) {
    // Remembered so that the grenade key can go back to it. Slot 0 means nothing was equipped and
    // is not recorded.
    if (current_slot_ > 0) previous_slot_ = current_slot_;
    current_slot_ = slot;
    aiming_ = false;
  }
  ask_speed_update();
  return true;
}

void WeaponHolder::WeaponButtonPressed(int slot) {
  // The loadout and HUD buttons decide which slots they offer; this equips what they ask.
  if (!equip_slot(slot)) {
    Log::warning("WeaponHolder: slot " + std::to_string(slot) + " holds no weapon");
    return;
  }
  // Saved only after the switch succeeded, so a slot without a weapon never replaces the stored
  // choice.
  game_object().engine().prefs().set_int(keys::MyWeapon.name, slot);
}

void WeaponHolder::ask_speed_update() {
  // The walk speed depends on the weapon's weight; whoever moves the player recomputes it.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    t->game_object().send_message(PlayerMotor::k_adjust_speed, {}, SendOptions::DontRequireReceiver);
  }
}

void WeaponHolder::load_upgrade_levels() {
  const PrefsStore& prefs = game_object().engine().prefs();
  // An absent level key means its upgrade bar never wrote its initial level; read it as that
  // level. Levels outside a table are clamped by the table (0 reads as level 1).
  const auto level = [&prefs](const std::string& key, const UpgradeBar& bar) {
    return prefs.has_key(key) ? prefs.get_int(key, bar.initial_level) : bar.initial_level;
  };
  for (const Ref<Weapon>& ref : weapons_) {
    Weapon* w = ref.get();
    if (!w) continue;
    const int n = w->number();
    // This also resets ammunition and fills the clip, which suits its place in start, before play
    // begins.
    w->apply_levels(level(keys::weapon_clipsize(n), w->stats.clip_size),
                    level(keys::weapon_damage(n), w->stats.damage),
                    level(keys::weapon_stability(n), w->stats.stability));
  }
}

// Takes the unzoomed field of view before update starts to overwrite it; later zooming and resets
// are measured from this value.
void WeaponHolder::awake() {
  if (const Camera* cam = camera()) {
    base_fov_ = cam->field_of_view;
    base_fov_known_ = true;
  }
}

void WeaponHolder::start() {
  // Tries again when no camera was found earlier and set_base_fov has not supplied a value.
  if (!base_fov_known_) awake();
  if (owned.size() < WeaponOrderNumber.size()) owned.resize(WeaponOrderNumber.size(), false);
  load_upgrade_levels();

  int slot = start_slot;
  // A positive `start_slot` overrides the saved choice and leaves it untouched. Otherwise a
  // missing preference is first written with its default and then read.
  if (slot <= 0) {
    PrefsStore& prefs = game_object().engine().prefs();
    if (!prefs.has_key(keys::MyWeapon.name)) prefs.set_int(keys::MyWeapon.name, keys::MyWeapon.absent);
    slot = prefs.get_int(keys::MyWeapon.name, keys::MyWeapon.absent);
  }
  if (!weapon_in_slot(slot)) {
    Log::warning(std::string("WeaponHolder: ") + (start_slot > 0 ? "start slot " : "\"MyWeapon\" slot ") +
                 std::to_string(slot) + " holds no weapon; slot 1 equipped instead");
    slot = 1;
  }
  // The weapon the player walks in with is his.
  give_weapon(slot);
  // Reached with a slot that holds no weapon only if slot 1 is empty too; then every weapon is put
  // away.
  if (!equip_slot(slot)) {
    for (const Ref<Weapon>& w : weapons_) {
      if (w) w->game_object().set_active(false);
    }
  }
}

void WeaponHolder::set_base_fov(float degrees) {
  base_fov_ = degrees;
  base_fov_known_ = true;
  // While zoomed, the camera is left alone; the next update blends from the new base.
  if (zoom_amount_ <= 0.0f) {
    if (Camera* cam = camera()) cam->field_of_view = base_fov_;
  }
}

void WeaponHolder::restart() {
  for (const Ref<Weapon>& w : weapons_) {
    if (w) w->restart();
  }
  aiming_ = false;
  slider_zoom_ = 0.0f;
  zoom_amount_ = 0.0f;
  // `recoil_applied_` is kept, so the next apply_recoil turns the camera back by whatever kick is
  // still in it.
  recoil_ = 0.0f;
  if (Camera* cam = camera()) cam->field_of_view = base_fov_;
  const int slot = current_slot_;
  // Cleared so that equip_slot runs as for a first draw and does not overwrite `previous_slot_`.
  // If the slot holds no weapon, the old number is put back.
  current_slot_ = 0;
  if (!equip_slot(slot)) current_slot_ = slot;
  if (Weapon* w = current_weapon()) w->restart();  // ready at once, not after a draw
}

void WeaponHolder::Fire() {
  if (Weapon* w = current_weapon()) w->Fire();
}

void WeaponHolder::fov_radial_slider_value(float value) {
  // The slider runs from 0 to 100: 50 gives half zoom and 150 is held at 1.
  slider_zoom_ = std::clamp(value / 100.0f, 0.0f, 1.0f);
  if (slider_zoom_ > 0.0f) note_zoom_used();
}

void WeaponHolder::RefillAmmoFromOffer() {
  Weapon* w = weapon_in_slot(CalledFromWeaponNumber);
  if (!w) {
    Log::warning("WeaponHolder: no weapon in slot " + std::to_string(CalledFromWeaponNumber) +
                 " to refill");
    return;
  }
  w->ammo = w->GiveThisAmmoOnWatchAd;
}

// Returns false, with nothing changed, when there is no ads object, no check on it or no loaded
// video. A missing panel does not count as failure.
bool WeaponHolder::offer_ammo(int weapon_number) {
  Object* ads = ads_obj.get();
  if (!ads) return false;
  auto* check = ads->get_component<RewardedVideoCheck>();
  if (!check || !check->IsRewardedVideiLoaded_Victory()) return false;
  CalledFromWeaponNumber = weapon_number;
  if (Object* panel = PanelForGetAmmo.get()) panel->set_active(true);
  return true;
}

void WeaponHolder::note_zoom_used() {
  if (scope_used_) return;
  // Set before the event goes out, so the notice is sent once in this holder's life, even if a
  // listener leads back here.
  scope_used_ = true;
  game_object().engine().service<KitEvents>().notify_scope_first_used();
}

bool WeaponHolder::scope_overlay_visible() const {
  const Weapon* w = current_weapon();
  return w && w->stats.scope && zoom_amount_ >= k_scope_shown_at;
}

int WeaponHolder::next_owned_slot() const {
  const int slots = static_cast<int>(WeaponOrderNumber.size()) - 1;
  // Walks forward and wraps round: with 4 slots and slot 3 equipped it tries 4, 1, 2 and then
  // skips 3 itself. With no slots the loop does not run, so the remainder is never taken by zero.
  // A result of 0 means there is no other weapon.
  for (int step = 1; step <= slots; ++step) {
    const int slot = (std::max(current_slot_, 0) + step - 1) % slots + 1;
    if (slot != current_slot_ && is_owned(slot) && weapon_in_slot(slot)) return slot;
  }
  return 0;
}

// The lowest slot wins when several owned ones hold grenades.
int WeaponHolder::grenade_slot() const {
  for (int slot = 1; slot < static_cast<int>(WeaponOrderNumber.size()); ++slot) {
    const Weapon* w = weapon_in_slot(slot);
    if (w && w->IsGernade && is_owned(slot)) return slot;
  }
  return 0;
}

// Kicks add up, but the total stays within 25 degrees however fast the shots come.
void WeaponHolder::add_recoil(float degrees) { recoil_ = std::min(recoil_ + degrees, 25.0f); }

void WeaponHolder::update() {
  const float dt = game_object().engine().time().delta_time();
  // A supplied reader takes the place of PlayerInput. With neither, `controls` keeps what was last
  // written to it, apart from the presses that late_update clears.
  if (read_controls) {
    controls = read_controls();
  } else {
    if (!input_) input_ = Ref<PlayerInput>(game_object().get_component_in_parent<PlayerInput>());
    if (PlayerInput* in = input_.get()) controls = WeaponControls::from(in->intent());
  }

  // The number keys only reach weapons the player owns.
  if (controls.slot_pressed > 0) {
    if (is_owned(controls.slot_pressed)) {
      WeaponButtonPressed(controls.slot_pressed);
    } else {
      Log::info("WeaponHolder: slot " + std::to_string(controls.slot_pressed) + " is not owned");
    }
  }
  if (controls.next_weapon_pressed) {
    if (const int slot = next_owned_slot()) WeaponButtonPressed(slot);
  }
  if (controls.grenade_pressed) {
    // The grenade key takes the grenade out, and puts it away again.
    const Weapon* held = current_weapon();
    if (held && held->IsGernade && previous_slot_ > 0) WeaponButtonPressed(previous_slot_);
    else if (const int slot = grenade_slot()) WeaponButtonPressed(slot);
  }

  // Fetched after the switches above, so this frame's controls go to the newly equipped weapon.
  Weapon* w = current_weapon();
  if (w) w->take_controls(controls);
  // Judged after take_controls, so a reload or swing begun this frame already starts to drop the
  // zoom.
  const bool can_zoom = w && !w->IsGernade && !w->is_reloading() && !w->is_meleeing();
  const bool want_aim = controls.aim_input && can_zoom;
  if (want_aim && !aiming_) note_zoom_used();
  aiming_ = want_aim;

  // Held aim asks for full zoom and outranks the slider, which counts only when aim is released.
  const float target = aiming_ ? 1.0f : (can_zoom ? slider_zoom_ : 0.0f);
  // Covers a share of the remaining distance that depends on elapsed time, so the pace is the same
  // at different frame rates. With a speed of 10 and a 0.016 s frame the share is about 15
  // percent. The next line snaps the tail, which would otherwise only creep towards its target.
  zoom_amount_ += (target - zoom_amount_) * (1.0f - std::exp(-zoom_speed * dt));
  if (std::abs(target - zoom_amount_) < 1e-3f) zoom_amount_ = target;
  if (Camera* cam = camera()) {
    const float zoomed = w ? w->stats.zoom_fov : base_fov_;
    // From a base of 60 to a zoomed 20, half zoom gives 40.
    cam->field_of_view = base_fov_ + (zoomed - base_fov_) * zoom_amount_;
  }
  if (w) {
    if (WeaponModel* m = w->model.get()) {
      // Zoom from the slider alone does not bring the model up to the aiming pose.
      m->set_aim(aiming_ ? zoom_amount_ : 0.0f);
      m->set_hidden(scope_overlay_visible());
    }
  }

  // The kick settles quickly at first, then eases in.
  recoil_ = std::max(0.0f, recoil_ - dt * (recoil_recovery + recoil_ * 6.0f));
}

void WeaponHolder::late_update() {
  // Presses last one frame; held triggers stay until the source says otherwise.
  controls.reload_pressed = controls.melee_pressed = false;
  controls.next_weapon_pressed = controls.grenade_pressed = false;
  controls.slot_pressed = 0;
  apply_recoil();
}

// Turns the camera by the change since the last call, which leaves the player's own looking around
// intact. A rise from 0 to 2 lifts the view 2 degrees, and a fall to 1.5 lowers it by 0.5, so a
// full recovery undoes the kick.
void WeaponHolder::apply_recoil() {
  const float delta = recoil_ - recoil_applied_;
  recoil_applied_ = recoil_;
  if (std::abs(delta) < 1e-5f) return;
  Camera* cam = camera();
  if (!cam) return;
  // Negative pitch turns the view up.
  cam->transform().rotate(Vec3(-delta, 0.0f, 0.0f), Space::Self);
}

void WeaponHolder::on_disable() {
  aiming_ = false;
  zoom_amount_ = 0.0f;
  slider_zoom_ = 0.0f;
  if (Camera* cam = camera()) cam->field_of_view = base_fov_;
  recoil_ = 0.0f;
  // Called directly to take the remaining kick out of the camera now, without waiting for a
  // late_update.
  apply_recoil();
}

}  // namespace ih
