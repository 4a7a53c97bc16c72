#pragma once
// "assult_scene": the armory's test range. The player holds the weapon "test_weapon_no" names
// at its upgrade levels, soldiers stand in lanes at 10 to 70 metres (one walks, one has an
// explosive barrel beside it), and the way back leads to the weapon panel.
namespace ih {
class Engine;
void build_test_range(Engine& engine);
}  // namespace ih
