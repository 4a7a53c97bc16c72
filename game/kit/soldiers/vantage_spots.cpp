#include "game/kit/soldiers/vantage_spots.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "game/kit/kit_layers.h"
#include "game/kit/soldiers/nav_grid.h"

namespace ih {

namespace {
// Candidates every metre and a half: close enough not to miss a gap between two crates.
constexpr int k_stride_cells = 3;
// A spot must see the target from a little way round it too: a walker never stops exactly
// on the spot, and a view past an edge by a hair is no view.
constexpr float k_margin = 0.5f;

bool sees(const Vec3& feet, const Vec3& target) {
  const Vec3 eye = feet + Vec3(0, k_standing_eye_height, 0);
  for (const Vec3& off : {Vec3(0), Vec3(k_margin, 0, 0), Vec3(-k_margin, 0, 0), Vec3(0, 0, k_margin), Vec3(0, 0, -k_margin)}) {
    if (Physics::linecast(eye + off, target, kit_layers::k_sight_blockers)) return false;
  }
  return true;
}

}  // namespace

std::vector<Vec3> vantage_spots(NavGrid& nav, const Vec3& from, const Vec3& target, float min_distance,
                                float max_distance, int max_count) {
  std::vector<Vec3> spots = nav.reachable_spots(from, target, min_distance, max_distance, k_stride_cells);
  auto flat2 = [&](const Vec3& p) {
    const float dx = p.x - from.x;
    const float dz = p.z - from.z;
    return dx * dx + dz * dz;
  };
  std::sort(spots.begin(), spots.end(), [&](const Vec3& a, const Vec3& b) { return flat2(a) < flat2(b); });
  std::vector<Vec3> seeing;
  for (const Vec3& spot : spots) {
    if (static_cast<int>(seeing.size()) >= max_count) break;
    if (sees(spot, target)) seeing.push_back(spot);
  }
  return seeing;
}

}  // namespace ih
