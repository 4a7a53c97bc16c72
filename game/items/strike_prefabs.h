#pragma once
// The air strike's template objects, built out of the renderer's primitives:
//
//   StrikeJet        tag "Heli", air_strike_movement (MissileToThrow = the missile recipe),
//                    FlybySound and its AudioSource (the roar as it passes the player)
//   ├ Model          fuselage, canopy, swept wings, tailplanes, fin, engine and its glow,
//   │                wing-tip lights and two missiles under the wings (nose along +Z)
//   └ MissileSpawnPos  under the belly, where missiles start
//
//   StrikeMissile    MissileMovement, MissileTrail, LineRenderer (the smoke trail)
//   └ Body           body, nose, fins and the exhaust flame
#include "engine/core/prefab.h"

namespace ih {

/// Recipe of the homing missile the aircraft fires.
Prefab make_missile_prefab();
/// Recipe of the strike aircraft, firing copies of `missile`.
Prefab make_strike_aircraft_prefab(Prefab missile);
/// The strike aircraft firing make_missile_prefab() missiles.
Prefab make_strike_aircraft_prefab();

}  // namespace ih
