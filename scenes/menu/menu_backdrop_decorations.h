#pragma once
// The small moving things that bring the menu's battlefield to life: a radar dish sweeping in
// steps on the compound's roof with a faulty lamp on its mast and a wind gauge, flags turning
// with the wind, wall fans, and clouds drifting round the sky. All small and far from the
// menu's text, so they liven the backdrop without getting in the way of reading it.
namespace ih {

class Engine;
class Transform;
struct MapSpec;

/// Decorates `map`, standing under `parent`, for the menu.
void build_backdrop_decorations(Engine& engine, const MapSpec& map, Transform& parent);

}  // namespace ih
