// A soldier built to be looked at: drawn like the battle's, but out of the fight entirely,
// with a player standing in front of it who would be shot at by a real one.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/soldiers/soldier_figure.h"
#include "game/kit/soldiers/soldier_roster.h"
#include "tests/game/kit/soldiers/soldier_fixture.h"

namespace ih::test {
namespace {

class SoldierFigureTest : public SoldierTest {};

TEST_F(SoldierFigureTest, IsDrawnOnItsLayerButNeverActsNorCanBeFoundOrHit) {
  TargetDummy& target = player({0, 0, 8});
  SoldierSettings settings;
  settings.position = {0, 0, 0};
  settings.hunt_player = true;  // asked to hunt: a figure still does not
  Object& figure = make_soldier_figure(engine, settings, kit_layers::Showcase);
  run(5.0);

  EXPECT_EQ(target.hits, 0);
  EXPECT_LT(glm::distance(figure.transform().position(), Vec3(0)), 1e-5f);
  EXPECT_TRUE(engine.service<SoldierRoster>().soldiers().empty());
  EXPECT_TRUE(engine.find_objects_with_tag("Flesh").empty());
  RaycastHit hit;
  EXPECT_FALSE(world.raycast({0, 1.2f, -5}, {0, 0, 1}, hit, 10.0f)) << "hit " << hit.object()->name();

  int drawn = 0;
  for (MeshRenderer* mesh : figure.get_components_in_children<MeshRenderer>()) {
    EXPECT_EQ(mesh->game_object().layer(), kit_layers::Showcase);
    drawn += mesh->is_active_and_enabled();
  }
  EXPECT_GE(drawn, 5);  // legs, torso, head, arms, rifle at least
}

}  // namespace
}  // namespace ih::test
