/*
 * Checks how a world of renderers, lines and lights is turned into the lists drawn for one camera.
 * The fixture owns an engine, a camera and a queue; a test fills the world, calls build, then
 * reads back batches, transparent instances or line strips. Opaque results are indexes into the
 * shared batch list, so they are looked up again after each build. Shadow casters and point lights
 * are gathered by separate calls that need no build first. Many tests create things out of the
 * expected order, so that creation order alone cannot make them pass.
 */
#include "platform/sdl/render_queue.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"

namespace ih::test {
namespace {

EngineOptions quiet() {
  return EngineOptions::quiet();
}

/// A camera at the origin looking along +Z over a small world built per test.
class RenderQueueTest : public ::testing::Test {
 protected:
  // The engine must exist before the body runs, since the camera is a component of an object
  // inside it. The far clip is set here because several tests place things just inside or beyond
  // 500.
  RenderQueueTest() : engine(quiet()) {
    Object& eye = engine.create_object("Camera");
    camera = &eye.add_component<Camera>();
    camera->far_clip_plane = 500.0f;
  }

  // Returns the renderer so that a test can go on to change its scale, layer, material or enabled
  // state before building.
  MeshRenderer& add(const std::string& name, Vec3 at, const MaterialRef& material, MeshKind kind = MeshKind::Box) {
    Object& o = engine.create_object(name);
    o.transform().set_position(at);
    MeshRenderer& r = o.add_component<MeshRenderer>();
    r.mesh = kind;
    r.set_shared_material(material);
    return r;
  }

  void build() {
    queue.build(engine.find_objects_of_type<MeshRenderer>(), engine.find_objects_of_type<LineRenderer>(), *camera,
                16.0f / 9.0f);
  }

  // Counts instances, not batches, through the opaque index list. Transparent things and lines are
  // therefore left out of the sum.
  int opaque_instances() const {
    int n = 0;
    for (int b : queue.opaque_batches()) n += static_cast<int>(queue.batches()[static_cast<size_t>(b)].instances.size());
    return n;
  }

  // The camera pointer refers into the engine, so it is valid only while the engine lives. Members
  // are destroyed in reverse order, so the queue goes before the engine.
  Engine engine;
  Camera* camera = nullptr;
  RenderQueue queue;
};

/// The mesh slots of the opaque batches drawn, by instance.
std::vector<int> drawn_slots(const RenderQueue& queue) {
  // A batch with three instances adds its slot three times, so the length of the result is the
  // number of opaque instances drawn.
  std::vector<int> slots;
  for (int b : queue.opaque_batches()) {
    const RenderBatch& batch = queue.batches()[static_cast<size_t>(b)];
    slots.insert(slots.end(), batch.instances.size(), batch.key.mesh);
  }
  return slots;
}

TEST_F(RenderQueueTest, RoundMeshesSmallOnScreenTakeTheirCoarseCutAndSpecksAreLeftOut) {
  const MaterialRef look = Material::make("Look");
  struct Case {
    const char* name;
    MeshKind kind;
    float scale, distance;
    // The slot names both the shape and its cut. With the 935 pixels above, the near sphere is
    // about 94 pixels across, the far one about 16, and the speck about a quarter of a pixel.
    int slot;  // -1: not drawn
  };
  // A 1080-pixel screen at 60 degrees: about 935 pixels per unit at unit distance.
  const Case cases[] = {
      {"a near sphere is smooth", MeshKind::Sphere, 1.0f, 10.0f, mesh_slot(MeshKind::Sphere, false)},
      {"a far sphere is coarse", MeshKind::Sphere, 1.0f, 60.0f, mesh_slot(MeshKind::Sphere, true)},
      {"a small capsule is coarse", MeshKind::Capsule, 0.1f, 10.0f, mesh_slot(MeshKind::Capsule, true)},
      {"a box has one cut", MeshKind::Box, 0.1f, 30.0f, mesh_slot(MeshKind::Box, false)},
      {"a speck is not drawn", MeshKind::Sphere, 0.01f, 40.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own engine, so the things placed by earlier cases cannot add slots to
    // the result.
    Engine fresh(quiet());
    Object& eye = fresh.create_object("Camera");
    Camera& cam = eye.add_component<Camera>();
    cam.far_clip_plane = 500.0f;
    Object& o = fresh.create_object("Thing");
    o.transform().set_position({0, 0, c.distance});
    o.transform().set_local_scale(Vec3(c.scale));
    MeshRenderer& r = o.add_component<MeshRenderer>();
    r.mesh = c.kind;
    r.set_shared_material(look);
    RenderQueue q;
    q.build(fresh.find_objects_of_type<MeshRenderer>(), {}, cam, 16.0f / 9.0f);
    const std::vector<int> slots = drawn_slots(q);
    if (c.slot < 0) {
      EXPECT_TRUE(slots.empty());
    } else {
      ASSERT_EQ(slots.size(), 1u);
      EXPECT_EQ(slots[0], c.slot);
    }
  }
}

TEST_F(RenderQueueTest, RepeatedMeshAndLookShareOneBatchWithColourPerInstance) {
  const MaterialRef crate = Material::make("Crate", {0.5f, 0.4f, 0.3f, 1});
  crate->texture = "concrete";
  for (int i = 0; i < 10; ++i) add("Crate" + std::to_string(i), {float(i) - 5.0f, 0, 20}, crate);
  // Own copies that only change the colour still batch with the others.
  MeshRenderer& flashed = add("Flashed", {0, 2, 20}, crate);
  // material() gives this renderer a copy of its own, so the shared crate keeps its colour. The
  // count of ten unchanged instances below depends on that.
  flashed.material().color = Color::red();
  // A different texture, a different mesh or glow need draws of their own.
  const MaterialRef plain = Material::make("Plain");
  add("Plain", {2, 2, 20}, plain);
  add("Capsule", {4, 2, 20}, crate, MeshKind::Capsule);
  MeshRenderer& glowing = add("Glowing", {6, 2, 20}, crate);
  // Glow is part of the batch key while colour is carried per instance, so this crate leaves the
  // shared batch although its mesh and texture match.
  glowing.material().emissive_color = {1, 1, 0, 1};

  build();
  // The four are the box crates, the plain box, the capsule and the glowing crate. Their instances
  // come to 11 + 1 + 1 + 1 = 14.
  ASSERT_EQ(queue.opaque_batches().size(), 4u);
  const RenderBatch* crates = nullptr;
  for (int b : queue.opaque_batches()) {
    const RenderBatch& batch = queue.batches()[static_cast<size_t>(b)];
    if (batch.instances.size() > 1) crates = &batch;
  }
  ASSERT_NE(crates, nullptr);
  EXPECT_EQ(crates->key.mesh, static_cast<int>(MeshKind::Box));
  EXPECT_EQ(crates->key.look.texture, "concrete");
  ASSERT_EQ(crates->instances.size(), 11u);
  int red = 0, own = 0;
  for (const InstanceData& i : crates->instances) {
    red += i.color == Vec4(1, 0, 0, 1);
    own += i.color == Vec4(0.5f, 0.4f, 0.3f, 1);
  }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(own, 10);
  EXPECT_EQ(opaque_instances(), 14);

  // Next frame, same world: the same batches, refilled rather than added to.
  build();
  EXPECT_EQ(queue.opaque_batches().size(), 4u);
  EXPECT_EQ(opaque_instances(), 14);
}

TEST_F(RenderQueueTest, OpaqueThingsComeNearestFirstAndTheFloorUnderTheCameraLast) {
  const MaterialRef ground = Material::make("Ground");
  ground->texture = "sand";
  const MaterialRef stone = Material::make("Stone");
  stone->texture = "concrete";
  MeshRenderer& floor = add("Floor", {0, -1, 0}, ground);
  // The floor's centre is just 1 unit from the camera, so sorting by centre would put it first,
  // and it would be shaded before the things that cover it.
  floor.transform().set_local_scale({200, 1, 200});
  add("FarCrate", {0, 0, 40}, stone);
  add("NearCrate", {1, 0, 8}, stone);
  add("Pillar", {-2, 0, 20}, Material::make("Plain"));
  build();
  ASSERT_EQ(queue.opaque_batches().size(), 3u);
  const auto batch = [&](size_t i) -> const RenderBatch& {
    return queue.batches()[static_cast<size_t>(queue.opaque_batches()[i])];
  };
  EXPECT_EQ(batch(0).key.look.texture, "concrete");
  EXPECT_EQ(batch(1).key.look.texture, "");
  EXPECT_EQ(batch(2).key.look.texture, "sand");  // it reaches past everything else
  // A batch is drawn whole at the place of its nearest member: the crate at 40 comes before the
  // pillar at 20 because it shares a batch with the crate at 8. Inside the batch the nearer crate
  // comes first, though it was added second.
  ASSERT_EQ(batch(0).instances.size(), 2u);
  EXPECT_FLOAT_EQ(batch(0).instances[0].model[3].z, 8.0f);
  EXPECT_FLOAT_EQ(batch(0).instances[1].model[3].z, 40.0f);
}

TEST_F(RenderQueueTest, ShadowCastersAreTheOpaqueCastingThingsInTheLightsVolumeThatTheCameraDraws) {
  const MaterialRef m = Material::make("M");
  MaterialRef glass = Material::make("Glass", {1, 1, 1, 0.4f});
  glass->blend = MaterialBlend::Transparent;
  add("Crate", {0, 0, 10}, m);
  add("Ball", {2, 0, 10}, m, MeshKind::Sphere);
  add("Behind", {0, 0, -10}, m);          // out of view, but casts into it: the light's volume decides
  add("FarAway", {0, 0, 400}, m);          // outside that volume
  add("Floor", {0, -1, 0}, m).cast_shadows = false;
  add("Glass", {0, 0, 12}, glass);
  add("Masked", {0, 0, 14}, m).game_object().set_layer(5);
  add("Off", {0, 0, 16}, m).set_enabled(false);
  // A light volume 100 m across about the origin, seen from above.
  const Mat4 volume = glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f) *
                      glm::mat4_cast(glm::inverse(look_rotation(Vec3(0, -1, 0), k_forward)));
  // No camera is passed, only its layer mask, here with bit 5 cleared. That is why the box behind
  // the camera counts while the one on layer 5 does not.
  queue.build_shadow_casters(engine.find_objects_of_type<MeshRenderer>(), volume, ~(1 << 5));
  EXPECT_EQ(queue.shadow_casters(MeshKind::Box).size(), 2u);  // the crate and the one behind
  EXPECT_EQ(queue.shadow_casters(MeshKind::Sphere).size(), 1u);
  EXPECT_TRUE(queue.shadow_casters(MeshKind::Capsule).empty());
}

TEST_F(RenderQueueTest, PointLightsThatReachTheViewNearestFirstAndNoMoreThanTheLimit) {
  const auto lamp = [&](const std::string& name, Vec3 at, float range) -> Light& {
    Object& o = engine.create_object(name);
    o.transform().set_position(at);
    Light& l = o.add_component<Light>();
    l.type = LightType::Point;
    l.range = range;
    l.color = Color::red();
    l.intensity = 2;
    return l;
  };
  lamp("Far", {0, 3, 60}, 10);
  lamp("Near", {0, 3, 10}, 10);
  // The lamp is 4 behind the camera with a range of 10, so its light reaches z = 6. The next one,
  // at -40, reaches only -30 and is dropped.
  lamp("BehindButReaching", {0, 3, -4}, 10);  // its light spills forward into the view
  lamp("BehindOutOfReach", {0, 3, -40}, 10);
  // A lamp without intensity lights nothing and must not take up a place. If it were kept, it
  // would be third, at z = 20, ahead of the lamp at 60.
  lamp("Dark", {0, 3, 20}, 10).intensity = 0;
  // These fill the places that remain and push the total past the limit. At z = 100 they are
  // farther than the three lamps checked by position, so the cut falls among them.
  for (int i = 0; i < 10; ++i) lamp("Row" + std::to_string(i), {float(i) * 3 - 15, 3, 100}, 8);
  queue.pick_point_lights(Light::point_lights(engine), *camera, 16.0f / 9.0f);
  ASSERT_EQ(queue.point_lights().size(), static_cast<size_t>(RenderQueue::k_max_point_lights));
  EXPECT_FLOAT_EQ(queue.point_lights()[0].position.z, -4.0f);
  EXPECT_FLOAT_EQ(queue.point_lights()[1].position.z, 10.0f);
  EXPECT_FLOAT_EQ(queue.point_lights()[2].position.z, 60.0f);
  EXPECT_EQ(queue.point_lights()[1].color, Vec3(2, 0, 0));  // colour times intensity
  EXPECT_FLOAT_EQ(queue.point_lights()[1].range, 10.0f);
}

TEST_F(RenderQueueTest, LayerCullDistanceMaskAndFarClip) {
  const MaterialRef m = Material::make("M");
  MeshRenderer& near_small = add("NearSmall", {0, 0, 30}, m);
  near_small.game_object().set_layer(8);
  MeshRenderer& far_small = add("FarSmall", {0, 0, 50}, m);
  far_small.game_object().set_layer(8);
  add("FarDefault", {0, 0, 50}, m);  // layer 0: no cull distance, so the far clip decides
  MeshRenderer& hidden_layer = add("Masked", {0, 0, 10}, m);
  hidden_layer.game_object().set_layer(9);
  add("BeyondFarClip", {0, 0, 600}, m);

  // Rebuilds on each call, so the count reflects the camera settings of that moment. The settings
  // add up from one step to the next.
  const auto drawn = [&] {
    build();
    std::vector<Vec3> at;
    for (int b : queue.opaque_batches()) {
      for (const InstanceData& i : queue.batches()[static_cast<size_t>(b)].instances) at.emplace_back(i.model[3]);
    }
    return at.size();
  };
  EXPECT_EQ(drawn(), 4u);  // everything but what lies past the far clip
  camera->layer_cull_distances[8] = 40.0f;
  EXPECT_EQ(drawn(), 3u);  // the layer-8 box at 50 goes
  camera->culling_mask &= ~(1 << 9);
  EXPECT_EQ(drawn(), 2u);  // and the masked layer
  camera->layer_cull_distances[8] = 0.0f;
  camera->far_clip_plane = 45.0f;
  // The box at 30 is the one left: both boxes at 50 are past the clip of 45, and layer 9 is still
  // masked.
  EXPECT_EQ(drawn(), 1u);  // 0 falls back to the (now short) far clip for both layers
}

TEST_F(RenderQueueTest, ObjectsOutsideTheViewAreSkippedButBigOnesAtTheEdgeStay) {
  const MaterialRef m = Material::make("M");
  add("Behind", {0, 0, -10}, m);
  add("FarLeft", {-100, 0, 10}, m);
  add("InView", {0, 0, 10}, m);
  // The wall spans x from -50 to -10. At 60 degrees and 16:9 the view is about 10.3 wide to each
  // side at z = 10, so just the wall's end shows.
  MeshRenderer& wall = add("Wall", {-30, 0, 10}, m);  // centre outside, but 40 wide
  wall.transform().set_local_scale({40, 1, 1});
  build();
  EXPECT_EQ(opaque_instances(), 2);
}

TEST_F(RenderQueueTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  const MaterialRef m = Material::make("M");
  // The three boxes share one place in full view, so position cannot explain a missing one.
  // Switching off the component and switching off its object are separate paths.
  add("Disabled", {0, 0, 10}, m).set_enabled(false);
  add("Inactive", {0, 0, 10}, m).game_object().set_active(false);
  add("Drawn", {0, 0, 10}, m);
  build();
  EXPECT_EQ(opaque_instances(), 1);
}

TEST_F(RenderQueueTest, TransparentInstancesComeFarthestFirstAfterTheOpaqueOnes) {
  const MaterialRef solid = Material::make("Solid");
  MaterialRef glass = Material::make("Glass", {1, 1, 1, 0.5f});
  glass->blend = MaterialBlend::Transparent;
  MaterialRef glow = Material::make("Glow");
  // Additive and transparent materials go into one list sorted by distance, not into a list per
  // blend mode, so the glow at 20 lands between the two panes.
  glow->blend = MaterialBlend::Additive;
  add("Solid", {0, 0, 8}, solid);
  add("Near", {0, 0, 5}, glass);
  add("Far", {0, 0, 40}, glass);
  add("Middle", {1, 0, 20}, glow);
  build();
  EXPECT_EQ(opaque_instances(), 1);
  ASSERT_EQ(queue.transparent().size(), 3u);
  EXPECT_FLOAT_EQ(queue.transparent()[0].instance.model[3].z, 40.0f);
  EXPECT_FLOAT_EQ(queue.transparent()[1].instance.model[3].z, 20.0f);
  EXPECT_FLOAT_EQ(queue.transparent()[2].instance.model[3].z, 5.0f);
  EXPECT_FLOAT_EQ(queue.transparent()[2].instance.color.w, 0.5f);
}

TEST_F(RenderQueueTest, MaterialSwapShowsOnTheNextFrame) {
  const MaterialRef normal = Material::make("Normal", {0.2f, 0.2f, 0.2f, 1});
  MaterialRef blink = Material::make("Blink", {1, 1, 1, 1});
  blink->emissive_color = {1, 0, 0, 1};
  MeshRenderer& r = add("Soldier", {0, 0, 10}, normal, MeshKind::Capsule);
  build();
  ASSERT_EQ(queue.opaque_batches().size(), 1u);
  EXPECT_EQ(queue.batches()[static_cast<size_t>(queue.opaque_batches()[0])].key.look.emissive, Color::black());

  // The swap changes the batch key, because emissive belongs to it, so the soldier has to move to
  // another batch. The old one must not stay in the opaque list, hence the size check after the
  // build.
  r.set_material(blink);
  build();
  ASSERT_EQ(queue.opaque_batches().size(), 1u);
  const RenderBatch& b = queue.batches()[static_cast<size_t>(queue.opaque_batches()[0])];
  EXPECT_EQ(b.key.look.emissive, Color::red());
  EXPECT_EQ(b.instances.at(0).color, Vec4(1, 1, 1, 1));

  r.set_shared_material(normal);
  build();
  EXPECT_EQ(queue.batches()[static_cast<size_t>(queue.opaque_batches()[0])].key.look.emissive, Color::black());
}

TEST_F(RenderQueueTest, LinesBecomeStripsOpaqueFirstThenBlendedFarthestFirst) {
  const auto line = [&](const std::string& name, float z, MaterialBlend blend, bool local = false) -> LineRenderer& {
    Object& o = engine.create_object(name);
    LineRenderer& l = o.add_component<LineRenderer>();
    MaterialRef m = Material::make(name, {0.2f, 0.9f, 1.0f, 1});
    m->blend = blend;
    l.set_shared_material(m);
    l.use_world_space = !local;
    // The line is centred on the view axis, so the distance to its middle is exactly z. Measured
    // to an end it would be sqrt(401), about 20.02, for the cable at 20.
    l.positions = {{-1, 0, z}, {1, 0, z}};
    return l;
  };
  line("NearBeam", 10, MaterialBlend::Additive);
  line("FarBeam", 30, MaterialBlend::Transparent);
  line("Cable", 20, MaterialBlend::Opaque);
  LineRenderer& moved = line("Local", 0, MaterialBlend::Opaque, true);
  moved.transform().set_position({0, 0, 200});  // its points follow its object far away
  moved.game_object().set_layer(3);
  // The moved line is 200 away, past this limit of 100. Had its points been read as world
  // positions, it would be at the origin and pass the distance test.
  camera->layer_cull_distances[3] = 100.0f;
  line("Behind", -10, MaterialBlend::Opaque);

  build();
  ASSERT_EQ(queue.lines().size(), 3u);
  EXPECT_FLOAT_EQ(queue.lines()[0].distance, 20.0f);  // opaque
  EXPECT_FLOAT_EQ(queue.lines()[1].distance, 30.0f);
  EXPECT_FLOAT_EQ(queue.lines()[2].distance, 10.0f);
  EXPECT_EQ(queue.lines()[0].color, Vec4(0.2f, 0.9f, 1.0f, 1));
  for (const LineDraw& d : queue.lines()) {
    // Two points give one quad: 4 vertices and 6 indices. Three lines make the 12 and 18 below, so
    // culled lines leave no geometry behind.
    EXPECT_EQ(d.index_count, 6);
    EXPECT_EQ(queue.batches()[static_cast<size_t>(d.batch)].key.mesh, k_line_mesh);
  }
  EXPECT_EQ(queue.line_indices().size(), 18u);
  EXPECT_EQ(queue.line_vertices().size(), 12u);

  // A distance of 0 means no limit for the layer, so the far clip of 500 decides and the line at
  // 200 comes back.
  camera->layer_cull_distances[3] = 0.0f;
  build();
  EXPECT_EQ(queue.lines().size(), 4u);
}

}  // namespace
}  // namespace ih::test
