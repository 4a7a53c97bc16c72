#pragma once
// A soldier that only stands to be looked at (a menu's preview): the kit's own soldier, so it
// looks exactly like those of the battle, with everything that makes it a fighter switched
// off. It never thinks, moves, shoots or takes hits, joins no roster and carries no tag that
// anything searching for characters would find.
namespace ih {

class Engine;
class Object;
struct SoldierSettings;

/// Builds the figure with every part on `layer`; returns its root.
Object& make_soldier_figure(Engine& engine, const SoldierSettings& settings, int layer);

}  // namespace ih
