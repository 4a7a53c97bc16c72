#pragma once
// "lineup": the soldiers of each side and the player's guns up close on a small yard lit like
// the first battlefield (Lineup says what each one does), with the crosshair and its hit
// marker; --screenshot-after shows the same moment every run.
namespace ih {
class Engine;
void build_lineup(Engine& engine);
}  // namespace ih
