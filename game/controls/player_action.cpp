/*
 * Holds the fixed table of player actions and answers lookups in it by action, by stored word and
 * by weapon slot. The table is constant, so the references handed out stay valid for the whole
 * run. Key bindings take their defaults and preference names from it, and check new keys against
 * the reserved list here.
 */
#include "game/controls/player_action.h"

namespace ih {

namespace {

using K = KeyCode;
using A = PlayerAction;

// Rows must stay in the order of PlayerAction, because action_info() uses the enum value as the
// index. A default key may appear in one row only, since resetting the bindings copies these keys
// unchecked.
constexpr std::array<ActionInfo, k_action_count> k_actions{{
    {A::MoveForward, "move_forward", {K::W, K::Up}, K::None},
    {A::MoveBack, "move_back", {K::S, K::Down}, K::None},
    {A::MoveLeft, "move_left", {K::A, K::Left}, K::None},
    {A::MoveRight, "move_right", {K::D, K::Right}, K::None},
    {A::Jump, "jump", {K::Space, K::None}, K::JoystickButton0},
    {A::Crouch, "crouch", {K::C, K::None}, K::JoystickButton1},
    {A::Fire, "fire", {K::Mouse0, K::None}, K::JoystickButton9},
    {A::Aim, "aim", {K::Mouse1, K::None}, K::JoystickButton8},
    {A::Reload, "reload", {K::R, K::None}, K::JoystickButton2},
    {A::Grenade, "grenade", {K::G, K::None}, K::JoystickButton4},
    {A::Melee, "melee", {K::V, K::None}, K::JoystickButton5},
    {A::NextWeapon, "next_weapon", {K::WheelDown, K::WheelUp}, K::JoystickButton3},
    {A::Weapon1, "weapon_1", {K::Alpha1, K::None}, K::None},
    {A::Weapon2, "weapon_2", {K::Alpha2, K::None}, K::None},
    {A::Weapon3, "weapon_3", {K::Alpha3, K::None}, K::None},
    {A::Weapon4, "weapon_4", {K::Alpha4, K::None}, K::None},
    {A::Weapon5, "weapon_5", {K::Alpha5, K::None}, K::None},
    {A::Weapon6, "weapon_6", {K::Alpha6, K::None}, K::None},
    {A::Weapon7, "weapon_7", {K::Alpha7, K::None}, K::None},
    {A::MedKit, "med_kit", {K::H, K::None}, K::JoystickDpadUp},
    {A::AirStrike, "air_strike", {K::B, K::None}, K::JoystickDpadDown},
    {A::AutoShoot, "auto_shoot", {K::T, K::None}, K::JoystickButton6},
    {A::Pause, "pause", {K::P, K::None}, K::JoystickButton7},
}};

}  // namespace

const std::array<ActionInfo, k_action_count>& player_actions() { return k_actions; }

const ActionInfo& action_info(PlayerAction action) { return k_actions[static_cast<size_t>(action)]; }

// The match is exact and case-sensitive; an unknown word gives no action.
std::optional<PlayerAction> action_from_id(std::string_view id) {
  for (const ActionInfo& a : k_actions) {
    if (a.id == id) return a.action;
  }
  return std::nullopt;
}

PlayerAction weapon_action(int slot) {
  // Relies on Weapon1 to Weapon7 being consecutive: slot 3 gives Weapon1 + 2, which is Weapon3.
  // The slot is not checked, so the caller must keep it within 1 to 7.
  return static_cast<PlayerAction>(static_cast<int>(PlayerAction::Weapon1) + slot - 1);
}

bool is_reserved_key(KeyCode key) {
  switch (key) {
    case K::Escape:
    case K::Return:
    case K::BackQuote:
    case K::LeftAlt:
    case K::Backspace: return true;
    default: return false;
  }
}

}  // namespace ih
