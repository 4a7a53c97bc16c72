#pragma once
// WeaponHolder: the player's weapons, a child of the main camera. It keeps the slot table
// `WeaponOrderNumber` and the owned flags, equips "MyWeapon" when the mission starts, turns the
// upgrade levels in the preference store into clip size, damage and ammunition, switches
// weapons, zooms the camera while aiming and opens the ammunition offer.
//
// Slots run from 1 (entry 0 of the tables is unused, as the mission's weapon lists keep slot 0
// apart); slot n holds weapon n unless the scene changes the table.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/kit/weapons/weapon_controls.h"

namespace ih {

class Camera;
class PlayerInput;
class Weapon;

class WeaponHolder : public Component {
  IH_COMPONENT(WeaponHolder)

 public:
  /// Received from the zoom slider with its value.
  static constexpr const char* k_fov_radial_slider_value = "fov_radial_slider_value";

  // ---- Game fields ------------------------------------------------------------------------
  /// Slot → weapon number; entry 0 unused.
  std::vector<int> WeaponOrderNumber;
  /// The ammunition offer: switched on when a melee attack starts and a video is loaded.
  Ref<Object> PanelForGetAmmo;
  /// Weapon number of the weapon that opened the ammunition offer.
  int CalledFromWeaponNumber = 0;
  /// The ads object; a RewardedVideoCheck component on it decides whether the offer opens.
  Ref<Object> ads_obj;

  // ---- Ours -------------------------------------------------------------------------------
  /// Per slot: the player may switch to it. Entry 0 unused.
  std::vector<bool> owned;
  /// This frame's requests. Filled from `read_controls` each frame when that is set.
  WeaponControls controls;
  /// Where the controls come from (the player's input reader); empty leaves `controls` as set.
  std::function<WeaponControls()> read_controls;
  /// Shots of this holder count as the player's.
  bool from_player = true;
  /// How quickly the field of view follows the aim, per second.
  float zoom_speed = 12.0f;
  /// Degrees per second the camera's recoil kick settles back.
  float recoil_recovery = 9.0f;
  /// The slot equipped at start; 0 equips "MyWeapon". A scene that lends the player a weapon
  /// (the test range) sets it, so the mission's choice stays as it was.
  int start_slot = 0;

  /// Adds a weapon (a child object of this holder) under its number.
  void add_weapon(Weapon& weapon);
  /// The weapon numbered `number`, or null.
  Weapon* weapon_by_number(int number) const;
  /// The weapon `WeaponOrderNumber` puts in `slot`, or null.
  Weapon* weapon_in_slot(int slot) const;
  /// Weapons by number; entry 0 is empty.
  const std::vector<Ref<Weapon>>& weapons() const { return weapons_; }
  /// Gives `WeaponOrderNumber` slot n = weapon n and sizes the owned flags, for `count` weapons.
  void reset_slots(int count);

  /// Equips `slot` if it is owned and stores "MyWeapon" = slot; has the player's walk speed
  /// recomputed ("AdjustSpeed").
  void WeaponButtonPressed(int slot);
  /// Marks a slot owned (gift weapons).
  void give_weapon(int slot);
  bool is_owned(int slot) const;
  /// Respawn: full clips, the current weapon equipped again, no reload, aim or recoil left.
  void restart();
  /// Fires the current weapon once (auto-shoot); the weapon's rules decide whether a shot leaves.
  void Fire();
  /// The touch zoom slider's value, 0..100: zooms between the normal view and the weapon's.
  void fov_radial_slider_value(float value);
  /// The ammunition offer's reward: the weapon in slot `CalledFromWeaponNumber` gets
  /// `GiveThisAmmoOnWatchAd` as its ammunition.
  void RefillAmmoFromOffer();

  /// `MyWeight` of the current weapon (0 with none).
  float current_weight() const;
  Weapon* current_weapon() const;
  /// The camera's field of view when not zoomed (the player's setting); applied at once
  /// unless a zoom is under way, which then eases back to it.
  void set_base_fov(float degrees);
  int current_slot() const { return current_slot_; }
  /// Equips a slot without touching the store; false when it holds no weapon.
  bool equip_slot(int slot);

  /// Reads the upgrade levels of every weapon from the store into clip size, damage and
  /// ammunition. A level key that is absent counts as its bar's initial level.
  void load_upgrade_levels();
  /// Called by a weapon whose melee attack starts: opens the offer when the ads object says
  /// a video is loaded. True when it opened.
  bool offer_ammo(int weapon_number);

  /// Aim held (or the zoom slider away from 0) and the view zooming in.
  bool is_aiming() const { return aiming_; }
  /// The current weapon has a scope and the view has zoomed in far enough to show it.
  bool scope_overlay_visible() const;
  /// 0 (normal view) to 1 (fully zoomed).
  float zoom_amount() const { return zoom_amount_; }
  /// Field of view when not aiming.
  float base_fov() const { return base_fov_; }
  /// The camera the holder aims with (its parent's), or null.
  Camera* camera() const;
  /// Where shots start and which way they go: the camera's transform (or the holder's own).
  Transform& aim() const;
  /// Kicks the view up by `degrees`; it settles back over time.
  void add_recoil(float degrees);
  /// Degrees the view is kicked up at the moment.
  float recoil_offset() const { return recoil_; }
  /// The scope hook fired this holder's life (once per mission).
  bool scope_used() const { return scope_used_; }

 protected:
  static void bind(MessageTable& t);
  void awake() override;
  void start() override;
  void update() override;
  void late_update() override;
  void on_disable() override;

 private:
  void ask_speed_update();
  void note_zoom_used();
  int next_owned_slot() const;
  /// First owned slot holding a grenade, or 0.
  int grenade_slot() const;
  /// Turns the camera by the change of the recoil offset since last frame.
  void apply_recoil();

  std::vector<Ref<Weapon>> weapons_{Ref<Weapon>()};
  int current_slot_ = 0;
  int previous_slot_ = 0;
  Ref<PlayerInput> input_;
  bool aiming_ = false;
  float slider_zoom_ = 0.0f;
  float zoom_amount_ = 0.0f;
  float base_fov_ = 60.0f;
  bool base_fov_known_ = false;
  bool scope_used_ = false;
  float recoil_ = 0.0f;
  float recoil_applied_ = 0.0f;
};

}  // namespace ih
