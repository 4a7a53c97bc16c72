#pragma once
// The map pieces that are more than a box: buildings get windows and doors on their faces,
// fences posts and rails, lamps a post, a head and a light, palms and pines a trunk and
// their leaves, barrels a banded drum. Each stands inside its piece's box, which stays its
// collider, so where a player can walk and shoot is still what the map data says.
#include <string>

namespace ih {

class MapParts;
class Transform;
struct MapPiece;

/// True for the kinds build_shaped_piece shapes.
bool is_shaped_piece(const MapPiece& piece);
/// Builds `piece` under `parent`.
void build_shaped_piece(MapParts& parts, const std::string& name, Transform& parent, const MapPiece& piece);

}  // namespace ih
