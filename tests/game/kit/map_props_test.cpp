// The pieces the map builder shapes beyond a box, on a small yard built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"

namespace ih::test {
namespace {

MapPiece piece(PieceKind kind, const std::string& material, Vec3 at, Vec3 size, Color color = Color::white()) {
  MapPiece p;
  p.kind = kind;
  p.material = material;
  p.position = at;
  p.size = size;
  p.color = color;
  return p;
}

// A piece's place in this list becomes the number in its object name: building_0, lamp_1, fence_2.
// Reordering the list breaks the paths the tests look up. Positions are box centres, so the 4 m
// building at y = 2 and the 6 m lamp at y = 3 both stand on y = 0.
MapSpec yard(float lit_windows) {
  MapSpec map;
  map.number = 1;
  map.id = "yard";
  map.size = {40, 40};
  map.floor_material = "sand";
  // The number after the texture name is the length in metres of one repeat, and the last colour
  // is the glow. The lamp's glow colour is also what its light and bulb are checked against.
  map.materials = {{"sand", {Color::white(), "sand", 4, Color::black()}},
                   {"stone", {Color::white(), "brick", 2, Color::black()}},
                   {"lamp", {Color::white(), "", 0, Color{1, 0.5f, 0, 1}}},
                   {"wood", {Color::white(), "wood", 2, Color::black()}}};
  map.lighting.lit_windows = lit_windows;
  map.lighting.window_light = Color{1, 0.8f, 0.5f, 1};
  map.lighting.lamp_range = 12;
  map.lighting.lamp_intensity = 2;
  map.pieces = {piece(PieceKind::Building, "stone", {0, 2, 0}, {9, 4, 6}),
                piece(PieceKind::Lamp, "lamp", {10, 3, 0}, {0.3f, 6, 0.3f}),
                piece(PieceKind::Fence, "wood", {0, 0.5f, 10}, {8, 1, 0.1f})};
  return map;
}

// The engine is declared before the map, so it is constructed first and destroyed last, after the
// references the map holds.
struct Built {
  Engine engine{EngineOptions::quiet()};
  BuiltMap map;
  explicit Built(float lit_windows) {
    kit_layers::register_layer_names(engine);
    map = MapBuilder::build(engine, yard(lit_windows), nullptr, false);
    engine.step_frame();
  }
  // The Map_yard in the path must match the id set in yard().
  Object& at(const std::string& path) {
    Object* o = engine.find_path("/Map_yard/Geometry/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::vector<MeshRenderer*> parts(const std::string& path, const std::string& prefix) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : at(path).get_components_in_children<MeshRenderer>()) {
      // rfind with a start position of 0 can match only at the front of the name, which makes this
      // a starts-with test.
      if (r->game_object().name().rfind(prefix, 0) == 0) out.push_back(r);
    }
    return out;
  }
};

TEST(MapPropsTest, ABuildingIsASolidTexturedBoxWithWindowsRoundItAndADoorOnItsFirstFace) {
  Built b(0.0f);
  Object& body = b.at("building_0");
  ASSERT_NE(body.get_component<BoxCollider>(), nullptr);
  const Material& wall = *body.get_component<MeshRenderer>()->shared_material();
  EXPECT_EQ(wall.texture, "brick");
  EXPECT_EQ(wall.texture_mapping, TextureMapping::World);
  EXPECT_FLOAT_EQ(wall.texture_scale.x, 0.5f);  // a repeat every 2 m

  // One storey; two windows along the 9 m faces, one along the 6 m ones, and the door
  // taking the place of one on the first.
  const auto windows = b.parts("building_0_Facade", "Window_");
  const auto doors = b.parts("building_0_Facade", "Door_");
  // Two windows on each 9 m face and one on each 6 m face make 6, less the one the door replaces.
  EXPECT_EQ(windows.size(), 5u);
  ASSERT_EQ(doors.size(), 1u);
  // The building is 6 m deep and centred on z = 0, so its -Z face lies at -3.
  EXPECT_NEAR(doors[0]->transform().position().z, -3.0f, 0.1f);     // on the -Z face
  EXPECT_NEAR(doors[0]->transform().position().y, 1.1f, 1e-4f);     // standing on the floor
  for (const MeshRenderer* w : windows) {
    const Vec3 p = w->transform().position();
    // The half sizes are 4.5 and 3, each less 0.01 of slack. Reaching one of them is enough, since
    // a window on an X face may have any z along it, and the other way round.
    EXPECT_TRUE(std::fabs(p.x) > 4.49f || std::fabs(p.z) > 2.99f) << "on a face, not inside";
    EXPECT_EQ(w->get_component<BoxCollider>(), nullptr);
    EXPECT_FALSE(w->cast_shadows);
    // The lit share is 0 here, so no window may glow.
    EXPECT_EQ(w->shared_material()->emissive_color, Color::black());
  }
}

TEST(MapPropsTest, ANightMapLightsItsShareOfWindowsWithItsWindowLight) {
  // A share of 1 lights every window, so the check doesn't depend on which ones the builder would
  // pick for a smaller share.
  Built b(1.0f);
  for (const MeshRenderer* w : b.parts("building_0_Facade", "Window_")) {
    // The parentheses keep the preprocessor from splitting the braced colour at its commas into
    // extra macro arguments.
    EXPECT_EQ(w->shared_material()->emissive_color, (Color{1, 0.8f, 0.5f, 1}));
  }
}

TEST(MapPropsTest, ALampIsAPostWithAGlowingHeadAndAPointLightOfTheMapsReach) {
  Built b(0.0f);
  Object& lamp = b.at("lamp_1");
  ASSERT_NE(lamp.get_component<BoxCollider>(), nullptr);
  const auto lights = lamp.get_components_in_children<Light>();
  ASSERT_EQ(lights.size(), 1u);
  const Light& l = *lights[0];
  EXPECT_EQ(l.type, LightType::Point);
  EXPECT_EQ(l.color, (Color{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(l.range, 12.0f);
  EXPECT_FLOAT_EQ(l.intensity, 2.0f);
  // The post's top is at 3 + 6 / 2 = 6 m, so the light has to hang in the upper quarter of it.
  EXPECT_GT(l.transform().position().y, 4.5f);
  EXPECT_LT(l.transform().position().y, 6.0f);
  const auto bulbs = b.parts("lamp_1", "Bulb");
  ASSERT_EQ(bulbs.size(), 1u);
  EXPECT_EQ(bulbs[0]->shared_material()->emissive_color, (Color{1, 0.5f, 0, 1}));
  // Lamps light the view but the sun stays the main light.
  EXPECT_EQ(Light::main(b.engine)->type, LightType::Directional);
}

TEST(MapPropsTest, AFenceIsPostsAndRailsInsideOneColliderOfItsBox) {
  Built b(0.0f);
  Object& fence = b.at("fence_2");
  const BoxCollider* c = fence.get_component<BoxCollider>();
  ASSERT_NE(c, nullptr);
  // The collider has the size of the whole piece, so the gaps between posts and rails block as
  // well.
  EXPECT_EQ(c->size(), Vec3(8, 1, 0.1f));
  EXPECT_EQ(fence.get_component<MeshRenderer>(), nullptr);
  // 8 m at 2 m spacing gives 4 bays, and the closing post makes 5.
  EXPECT_EQ(b.parts("fence_2", "Post_").size(), 5u);  // one every 2 m
  EXPECT_EQ(b.parts("fence_2", "Rail").size(), 2u);
  for (const MeshRenderer* r : fence.get_components_in_children<MeshRenderer>()) {
    const Vec3 p = r->transform().position();
    EXPECT_LE(std::fabs(p.x), 4.0f);
    // Half the fence's 0.1 m thickness, plus 0.01 of slack, round its centre at z = 10.
    EXPECT_NEAR(p.z, 10.0f, 0.06f);
  }
}

TEST(MapPropsTest, TheFloorCastsNoShadowAndItsSandIsLaidInMetres) {
  Built b(0.0f);
  const MeshRenderer& floor = *b.at("Floor").get_component<MeshRenderer>();
  EXPECT_FALSE(floor.cast_shadows);
  EXPECT_EQ(floor.shared_material()->texture, "sand");
  // One repeat every 4 m is a scale of 1 / 4.
  EXPECT_FLOAT_EQ(floor.shared_material()->texture_scale.y, 0.25f);
}

}  // namespace
}  // namespace ih::test
