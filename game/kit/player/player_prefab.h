#pragma once
// The player as the mission places it:
//
//   Player        tag "Player", layer Player, CharacterController (feet at the pivot), HitZone
//   └ FpsPlayer   local (0, 1.355, 0): FpsPlayer, PlayerInput, PlayerMotor, PlayerLook
//     ├ MainCamera    tag "MainCamera", Camera (fov 60), AudioListener; eye 0.25 m higher
//     │ └ WeaponHolder   (when a weapon catalogue is given)
//     ├ DeathCamStart behind and above the head
//     ├ DeathCam      inactive Camera drawn over the main one during a death replay
//     └ Body          inactive capsule mesh, shown in third person
//
// Deactivating "FpsPlayer" stops the player (input, motor, look, weapons); the capsule stays.
#include "engine/core/math.h"

namespace ih {

class Engine;
class Object;
class TouchControls;
class WeaponCatalog;

/// Local position of "FpsPlayer" under the root; respawn puts it back there.
inline constexpr Vec3 k_fps_player_local_position{0.0f, 1.355f, 0.0f};

/// Builds the player with its feet at `position`. With `weapons` the holder gets one weapon
/// per catalogue entry; with `touch` the input also reads those on-screen controls (else it
/// looks for some in the scene when it starts). Stores "PlayerSen" = 0.5 when absent, as the
/// speed slider does when first shown, so a mission started before the slider was ever seen
/// does not leave the player standing still.
Object& make_player(Engine& engine, const Vec3& position, const WeaponCatalog* weapons = nullptr,
                    TouchControls* touch = nullptr);

}  // namespace ih
