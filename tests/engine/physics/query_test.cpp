/*
 * Places colliders in a small world and checks what raycasts, sphere casts, linecasts and overlap
 * queries report about them, along with collider bounds and the layer masks that filter the
 * queries. The fixture gives each test its own engine; the table-driven tests build another one
 * per case, so that no object of one case can get in the way of the next. Many tests change a
 * transform, layer or enabled flag and query again with no frame in between, because queries have
 * to see such changes at once. One RaycastHit is reused from query to query, so checks on it
 * belong to the call just before them.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "physics_fixture.h"

namespace ih::test {
namespace {

// Masks hold one bit per layer, so 1u << 8 selects this layer alone and its complement leaves out
// just this one.
constexpr int k_enemy_layer = 8;

using QueryTest = PhysicsTest;

TEST_F(QueryTest, ClosestHitAmongSeveralAndAllHitsInOrder) {
  // Made far to near, so creation order cannot pass for distance order.
  BoxCollider& far = box({0, 0, 15});
  BoxCollider& mid = box({0, 0, 10});
  BoxCollider& near_box = box({0, 0, 5});
  box({3, 0, 7});  // beside the ray

  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 2}, hit)) << "direction need not be unit length";
  EXPECT_EQ(hit.collider.get(), &near_box);
  EXPECT_EQ(hit.object(), &near_box.game_object());
  // The unit box at z = 5 has its near face at 5 - 0.5 = 4.5. The distance is in world units
  // although the direction passed in has length 2.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_TRUE(near(hit.point, {0, 0, 4.5f}, 1e-4f));
  EXPECT_TRUE(near(hit.normal, {0, 0, -1}, 1e-5f));

  const auto all = world.raycast_all({0, 0, 0}, {0, 0, 1});
  // The fourth box spans x from 2.5 to 3.5, so a ray along x = 0 passes it by.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider.get(), &near_box);
  EXPECT_EQ(all[1].collider.get(), &mid);
  EXPECT_EQ(all[2].collider.get(), &far);
  EXPECT_NEAR(all[2].distance, 14.5f, 1e-4f);

  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, 4.4f)) << "beyond max distance";
  // The near faces lie at 4.5, 9.5 and 14.5, so a limit of 12 lets in the first two.
  EXPECT_EQ(world.raycast_all({0, 0, 0}, {0, 0, 1}, 12.0f).size(), 2u);
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, hit)) << "nothing behind";
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, hit)) << "a zero direction hits nothing";
}

TEST_F(QueryTest, LayerMaskSkipsNearerColliderOnExcludedLayer) {
  BoxCollider& enemy = box({0, 0, 5}, Vec3(1), k_enemy_layer);
  BoxCollider& wall = box({0, 0, 10});
  BoxCollider& ignored = box({0, 0, 3}, Vec3(1), k_ignore_raycast_layer);

  RaycastHit hit;
  // The default mask already lacks the Ignore Raycast bit. Clearing bit 8 as well leaves the wall
  // as the only box the ray can hit, though it is the farthest of the three.
  const uint32_t no_enemies = k_default_raycast_layers & ~(1u << k_enemy_layer);
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, k_infinite_distance, no_enemies));
  EXPECT_EQ(hit.collider.get(), &wall) << "the ray goes through the excluded layer";
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, k_infinite_distance, 1u << k_enemy_layer));
  EXPECT_EQ(hit.collider.get(), &enemy);
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), &enemy) << "the default mask skips only Ignore Raycast";
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, k_infinite_distance, k_all_layers));
  EXPECT_EQ(hit.collider.get(), &ignored);

  // A layer changed by code counts from the next query.
  wall.game_object().set_layer(k_enemy_layer);
  // The two layers are swapped, so an outdated layer on either box would show: the nearer box
  // would still be hit, or the wall would be missed.
  enemy.game_object().set_layer(0);
  ASSERT_TRUE(world.raycast({0, 0, 4}, {0, 0, 1}, hit, k_infinite_distance, 1u << k_enemy_layer));
  EXPECT_EQ(hit.collider.get(), &wall);
}

// Every case runs twice, alone and in a crowd, to cover both ways the world refreshes its
// colliders. A new way of moving a collider can be added as one more row.
TEST_F(QueryTest, ColliderMovedByCodeIsHitAtItsNewPlace) {
  struct Case {
    const char* what;
    std::function<void(Object& target, Object& parent)> change;
    float distance;  // expected hit distance along +Z from the origin, < 0 for a miss
  };
  // The target is a unit box at local z = 5 under a parent at the origin, so its near face starts
  // at 4.5. Moving the parent by 3 gives 5 + 3 - 0.5 = 7.5. Scaling the box by 3 in depth gives 5
  // - 1.5 = 3.5. Doubling the parent doubles offset and size, 10 - 1 = 9. Turning the parent by
  // 90° swings the box onto the X axis, off the ray.
  const Case cases[] = {
      {"moved", [](Object& o, Object&) { o.transform().set_position({0, 0, 8}); }, 7.5f},
      {"moved away", [](Object& o, Object&) { o.transform().set_position({5, 0, 8}); }, -1},
      {"parent moved", [](Object&, Object& p) { p.transform().set_position({0, 0, 3}); }, 7.5f},
      {"parent turned",
       [](Object&, Object& p) { p.transform().set_euler_angles({0, 90, 0}); }, -1},
      {"scaled", [](Object& o, Object&) { o.transform().set_local_scale({1, 1, 3}); }, 3.5f},
      {"parent scaled", [](Object&, Object& p) { p.transform().set_local_scale({2, 2, 2}); }, 9.0f},
      {"taken off its parent, which then moved",
       [](Object& o, Object& p) {
         // The link is cut before the old parent moves, so that move must leave the box where it
         // was, with its face at 4.5.
         o.transform().set_parent(nullptr);
         p.transform().set_position({0, 0, 3});
       },
       4.5f},
      {"put under another parent, which then moved",
       [](Object& o, Object&) {
         Object& other = o.engine().create_object("other parent");
         o.transform().set_parent(&other.transform());
         // Syncing here makes the world take in the new parent link first. The parent's move is
         // then a change of its own, which the next query has to trace down to the child.
         o.engine().service<PhysicsWorld>().sync_transforms();
         other.transform().set_position({0, 0, 3});
       },
       7.5f},
  };
  // Alone, the world looks at every collider after a change; among a crowd of still ones
  // it refreshes only what hangs on the transforms that changed.
  for (const int crowd : {0, 60})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (crowd ? " in a crowd" : " alone"));
    Engine fresh(quiet());
    PhysicsWorld& w = fresh.service<PhysicsWorld>();
    for (int i = 0; i < crowd; ++i) {
      Object& other = fresh.create_object("other");
      // The crowd stands along X from 20 to 79, well clear of the ray along Z, so it changes how
      // the world refreshes but not what is hit.
      other.transform().set_position({20.0f + static_cast<float>(i), 0, 0});
      other.add_component<BoxCollider>();
    }
    Object& parent = fresh.create_object("parent");
    Object& target = fresh.create_object("target", &parent.transform());
    target.transform().set_local_position({0, 0, 5});
    target.add_component<BoxCollider>();
    RaycastHit hit;
    // This first query makes the world record the box at its old place. Without it the check below
    // could pass just because the collider was first looked at after the change.
    ASSERT_TRUE(w.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    c.change(target, parent);  // no frame in between: the next query must see it
    const bool got = w.raycast({0, 0, 0}, {0, 0, 1}, hit);
    // A negative distance in the table stands for an expected miss, where the hit holds nothing to
    // compare.
    if (c.distance < 0) {
      EXPECT_FALSE(got) << "hit at " << hit.distance;
    } else {
      ASSERT_TRUE(got);
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
  }
}

TEST_F(QueryTest, SettledLevelGeometryStillFollowsCode) {
  // Enough still boxes to be gathered into the query tree's flat part, then changed by
  // code one by one: each change must show in the very next query.
  std::vector<BoxCollider*> row;
  // Centres run from z = 5 to 83 in steps of 2, which leaves a gap of 1 between boxes, and all 40
  // lie on the ray.
  for (int i = 0; i < 40; ++i) row.push_back(&box({0, 0, 5.0f + 2.0f * static_cast<float>(i)}));
  run(1.0);
  RaycastHit hit;
  // Returns the closest collider on the Z axis, or null for a miss. It also fills the outer hit,
  // which the distance check near the end reads.
  auto first = [&]() -> Collider* {
    return world.raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.collider.get() : nullptr;
  };
  ASSERT_EQ(first(), row[0]);
  EXPECT_EQ(world.raycast_all({0, 0, 0}, {0, 0, 1}).size(), 40u);

  row[0]->transform().set_position({3, 0, 5});
  EXPECT_EQ(first(), row[1]) << "moved out of the way";
  row[1]->set_enabled(false);
  EXPECT_EQ(first(), row[2]) << "disabled";
  engine.destroy(row[2]->game_object());
  // The frame step comes before the query so that the destroy has been carried out by then.
  engine.step_frame();
  EXPECT_EQ(first(), row[3]) << "destroyed";

  // Many moved at once: once still again they are gathered back, the gaps compacted.
  for (int i = 10; i < 30; ++i) {
    row[static_cast<size_t>(i)]->transform().translate({5, 0, 0}, Space::World);
  }
  // Of 40 boxes, 20 have just moved to x = 5, and row 0, 1 and 2 were moved aside, disabled and
  // destroyed: 40 - 20 - 3 = 17.
  EXPECT_EQ(world.raycast_all({0, 0, 0}, {0, 0, 1}).size(), 17u);
  run(1.0);
  // The same count as before the run: regrouping the boxes must neither lose one nor bring back
  // the disabled or destroyed ones.
  EXPECT_EQ(world.raycast_all({0, 0, 0}, {0, 0, 1}).size(), 17u);
  // Just the 20 shifted boxes are on this line; row 0 at x = 3 ends at 3.5.
  EXPECT_EQ(world.raycast_all({5, 0, 0}, {0, 0, 1}).size(), 20u);
  // One box goes back into line after the regrouping, which makes 17 + 1 = 18.
  row[20]->transform().translate({-5, 0, 0}, Space::World);
  EXPECT_EQ(world.raycast_all({0, 0, 0}, {0, 0, 1}).size(), 18u);
  row[0]->transform().set_position({0, 0, 1});
  EXPECT_EQ(first(), row[0]) << "moved back in front";
  EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
  EXPECT_EQ(world.overlap_sphere({0, 0, 1}, 0.1f).size(), 1u);
  // Row 10 sits at z = 25 and was shifted to x = 5. Its neighbour's face is at 26.5, beyond the
  // sphere's reach of 26.
  EXPECT_EQ(world.overlap_sphere({5, 0, 25}, 1.0f).size(), 1u);
}

TEST_F(QueryTest, DisabledInactiveOrDestroyedColliderIsNotHit) {
  BoxCollider& front = box({0, 0, 5});
  BoxCollider& back = box({0, 0, 10});
  RaycastHit hit;
  auto first = [&]() -> Collider* {
    return world.raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.collider.get() : nullptr;
  };
  ASSERT_EQ(first(), &front);

  front.set_enabled(false);
  EXPECT_EQ(first(), &back);
  front.set_enabled(true);
  EXPECT_EQ(first(), &front);

  front.game_object().set_active(false);
  EXPECT_EQ(first(), &back);
  front.game_object().set_active(true);
  EXPECT_EQ(first(), &front);
  // A copy taken while the front box is alive. Its collider reference has to notice the destroy by
  // itself, as no later query writes to this copy.
  const RaycastHit kept = hit;

  engine.destroy(front.game_object());
  engine.step_frame();
  EXPECT_EQ(first(), &back);
  EXPECT_FALSE(kept.collider) << "a hit kept across the destroy reads empty";
  EXPECT_EQ(kept.object(), nullptr);

  // The object stays and loses just its collider, a different path from destroying the whole
  // object above.
  engine.destroy(back);  // the component alone
  engine.step_frame();
  EXPECT_EQ(first(), nullptr);
  EXPECT_TRUE(world.overlap_sphere({0, 0, 10}, 2.0f).empty());
  run(0.2);  // steps run over the emptied world
}

TEST_F(QueryTest, TriggersAreIgnoredUnlessAskedFor) {
  BoxCollider& trigger = box({0, 0, 3});
  trigger.set_is_trigger(true);
  BoxCollider& wall = box({0, 0, 6});

  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), &wall);
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, k_infinite_distance, k_default_raycast_layers,
                            QueryTriggers::Collide));
  EXPECT_EQ(hit.collider.get(), &trigger);
  // The trigger lies on this ray too, so a count of 1 shows that raycast_all also leaves triggers
  // out by default.
  EXPECT_EQ(world.raycast_all({0, 0, 0}, {0, 0, 1}).size(), 1u);
  EXPECT_TRUE(world.overlap_sphere({0, 0, 3}, 0.1f).empty());
  EXPECT_EQ(world.overlap_sphere({0, 0, 3}, 0.1f, k_all_layers, QueryTriggers::Collide).size(), 1u);
  EXPECT_TRUE(world.sphere_cast({0, 0, 0}, 0.2f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), &wall);
}

TEST_F(QueryTest, OverlapSphereFindsWhatIsInsideOrTouching) {
  BoxCollider& inside = box({0, 0, 0}, Vec3(0.5f));
  BoxCollider& touching = box({2.4f, 0, 0});  // face at 1.9, sphere reaches 2
  // The ball's lowest point is at 2.3 - 0.5 = 1.8, inside the radius of 2.
  SphereCollider& ball = sphere({0, 2.3f, 0}, 0.5f);
  box({0, 0, 2.6f});                         // face at 2.1: just out
  // The nearest corner is at 1.5 on each axis, about 2.6 from the centre. A test against the
  // sphere's bounding box alone would wrongly let it in.
  box({1.6f, 1.6f, 1.6f}, Vec3(0.2f));       // inside the sphere's box, outside the sphere
  box({-1, 0, 0}, Vec3(0.5f), k_enemy_layer);

  Object& cap = engine.create_object("capsule");
  cap.transform().set_position({0, 0, -3});
  cap.transform().set_euler_angles({90, 0, 0});  // lying along Z: its end reaches z = -2
  auto& capsule = cap.add_component<CapsuleCollider>();
  capsule.set_radius(0.25f);
  capsule.set_height(2.2f);  // end at z = -3 + 1.1 = -1.9

  auto found = world.overlap_sphere({0, 0, 0}, 2.0f, ~(1u << k_enemy_layer));
  // Both lists are sorted by address, so the comparison does not depend on the order in which the
  // query returns colliders.
  std::sort(found.begin(), found.end());
  std::vector<Collider*> expected{&inside, &touching, &ball, &capsule};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  // The four from above plus the box on the enemy layer, which the mask had kept out.
  EXPECT_EQ(world.overlap_sphere({0, 0, 0}, 2.0f).size(), 5u) << "every layer by default";
  EXPECT_TRUE(world.check_sphere({0, 0, 0}, 0.1f));
  EXPECT_FALSE(world.check_sphere({10, 10, 10}, 1.0f));
}

TEST_F(QueryTest, ShapesAreHitOnTheirScaledSurfaces) {
  struct Case {
    const char* what;
    std::function<Collider&(Object&)> make;
    Vec3 scale;
    Vec3 euler;
    Vec3 origin;
    Vec3 direction;
    float distance;  // < 0: a miss
    Vec3 normal;
  };
  // The sphere takes the largest axis scale: 0.5 * 3 = 1.5, so 5 - 1.5 = 3.5. The turned box has
  // its edge at z = -0.707, and at x = 0.2 its face is 0.2 further back. The capsule has radius
  // 0.5 and height 2, so its cap centres are at y = ±0.5. A ray at y = 0.9 is 0.4 above one and
  // meets the cap at x = -0.3, giving 4.7 and the normal (-0.6, 0.8, 0). At y = 0.98, z = 0.4 it
  // passes about 0.62 from that centre and misses, though still within the capsule's bounding box.
  const Case cases[] = {
      {"box scaled", [](Object& o) -> Collider& { return o.add_component<BoxCollider>(); },
       {2, 2, 2}, {}, {0, 0, -5}, {0, 0, 1}, 4.0f, {0, 0, -1}},
      {"box centre offset and scaled",
       [](Object& o) -> Collider& {
         auto& b = o.add_component<BoxCollider>();
         // The offset is scaled with the object: 1 * 2 puts the centre at z = 2, and half the
         // doubled depth puts the near face at z = 1, 6 from the origin of the ray.
         b.set_center({0, 0, 1});
         return b;
       },
       {1, 1, 2}, {}, {0, 0, -5}, {0, 0, 1}, 6.0f, {0, 0, -1}},
      {"box turned 45°", [](Object& o) -> Collider& { return o.add_component<BoxCollider>(); },
       {1, 1, 1}, {0, 45, 0}, {0.2f, 0, -5}, {0, 0, 1}, 5.0f - (0.70710678f - 0.2f),
       {0.70710678f, 0, -0.70710678f}},
      {"sphere grows with the largest scale",
       [](Object& o) -> Collider& { return o.add_component<SphereCollider>(); },
       {1, 3, 1}, {}, {-5, 0, 0}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
      {"capsule side", [](Object& o) -> Collider& { return o.add_component<CapsuleCollider>(); },
       {1, 1, 1}, {}, {-5, 0.4f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
      {"capsule cap from the side",
       [](Object& o) -> Collider& { return o.add_component<CapsuleCollider>(); },
       {1, 1, 1}, {}, {-5, 0.9f, 0}, {1, 0, 0}, 4.7f, {-0.6f, 0.8f, 0}},
      {"capsule cap from above",
       [](Object& o) -> Collider& { return o.add_component<CapsuleCollider>(); },
       {1, 2, 1}, {}, {0, 5, 0}, {0, -1, 0}, 3.0f, {0, 1, 0}},
      {"capsule misses past its cap",
       [](Object& o) -> Collider& { return o.add_component<CapsuleCollider>(); },
       {1, 1, 1}, {}, {-5, 0.98f, 0.4f}, {1, 0, 0}, -1, {}},
      {"ray from inside a box", [](Object& o) -> Collider& { return o.add_component<BoxCollider>(); },
       {1, 1, 1}, {}, {0, 0, 0}, {0, 0, 1}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine fresh(quiet());
    PhysicsWorld& w = fresh.service<PhysicsWorld>();
    Object& o = fresh.create_object("shape");
    o.transform().set_local_scale(c.scale);
    o.transform().set_euler_angles(c.euler);
    Collider& collider = c.make(o);
    RaycastHit hit;
    const bool got = w.raycast(c.origin, c.direction, hit);
    if (c.distance < 0) {
      EXPECT_FALSE(got) << "hit at " << hit.distance;
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider.get(), &collider);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(near(hit.normal, c.normal, 1e-3f))
        << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    // This holds because the directions in the table have unit length; a new row needs one too.
    EXPECT_TRUE(near(hit.point, c.origin + c.direction * c.distance, 1e-4f));
  }
}

TEST_F(QueryTest, SphereCastAndLinecast) {
  BoxCollider& wall = box({0, 0, 10});
  // The post's near side is at 1.3 - 0.1 = 1.2, out of reach of a thin ray but within a cast of
  // radius 1.5.
  BoxCollider& post = box({1.3f, 0, 5}, Vec3(0.2f));  // a ray along Z passes it by 1.2

  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), &wall);
  ASSERT_TRUE(world.sphere_cast({0, 0, 0}, 1.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), &post) << "the fat cast grazes the post";
  // Starting at x = -0.3 with radius 0.5, the sphere sweeps no further than x = 0.2 and clears the
  // post.
  ASSERT_TRUE(world.sphere_cast({-0.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, k_infinite_distance,
                                k_default_raycast_layers));
  EXPECT_EQ(hit.collider.get(), &wall);
  // The distance is how far the sphere's centre travels, 9.5 - 0.5 = 9, while the hit point lies
  // on the wall's face at 9.5.
  EXPECT_NEAR(hit.distance, 9.0f, 0.02f) << "stops a radius short of the face";
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
  EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
  EXPECT_FALSE(world.sphere_cast({-0.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.5f));
  // A cast that starts inside the wall reports what lies beyond, not the wall.
  BoxCollider& behind = box({0, 0, 14});
  ASSERT_TRUE(world.sphere_cast({0, 0, 10}, 0.2f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), &behind);
  // The next face is at 13.5, so the centre travels 13.5 - 0.2 - 10 = 3.3.
  EXPECT_NEAR(hit.distance, 3.3f, 0.02f);

  EXPECT_TRUE(world.linecast({0, 0, 0}, {0, 0, 12}, hit));
  EXPECT_EQ(hit.collider.get(), &wall);
  // The segment ends at z = 9, half a unit before the wall; unlike a ray, a linecast stops at its
  // end point.
  EXPECT_FALSE(world.linecast({0, 0, 0}, {0, 0, 9}));
  EXPECT_TRUE(Physics::linecast({0, 0, 0}, {0, 0, 9.6f})) << "the façade reaches the same world";
}

TEST_F(QueryTest, BoundsFollowScaleAndRotation) {
  BoxCollider& b = box({1, 2, 3}, {2, 1, 1});
  b.transform().set_euler_angles({0, 90, 0});
  b.transform().set_local_scale({1, 4, 1});
  const Bounds in_world = b.bounds();
  EXPECT_TRUE(near(in_world.center, {1, 2, 3}));
  // Size and scale give half extents of 1, 2 and 0.5 before the turn. The quarter turn about Y
  // then exchanges the first and the last.
  EXPECT_TRUE(near(in_world.extents, {0.5f, 2.0f, 1.0f})) << "turned: X and Z swap";
  b.set_enabled(false);
  EXPECT_TRUE(near(b.bounds().extents, {0.5f, 2.0f, 1.0f})) << "also out of the world";
}

TEST_F(QueryTest, ChildCollidersOfABodyAreHitAsThemselves) {
  Object& root = engine.create_object("tank");
  root.transform().set_position({0, 5, 0});
  auto& hull = root.add_component<BoxCollider>();
  hull.set_size({2, 1, 2});
  Object& turret = engine.create_object("turret", &root.transform());
  turret.transform().set_local_position({0, 1, 0});
  turret.set_layer(k_enemy_layer);
  auto& dome = turret.add_component<SphereCollider>();
  auto& rb = root.add_component<Rigidbody>();  // after the colliders: it takes them over
  rb.set_use_gravity(false);
  EXPECT_EQ(hull.attached_rigidbody(), &rb);
  EXPECT_EQ(dome.attached_rigidbody(), &rb);

  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), &dome);
  EXPECT_EQ(hit.rigidbody(), &rb);
  // The dome's top is at 5 + 1 + 0.5 = 6.5 and the hull's at 5.5, so rays from y = 20 travel 13.5
  // and 14.5.
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);
  // Mask 1u keeps layer 0 alone. The turret is on the enemy layer, so the ray passes through the
  // dome to the hull, although both belong to one body.
  ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, hit, k_infinite_distance, 1u));
  EXPECT_EQ(hit.collider.get(), &hull) << "the mask applies to each child collider";
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);

  rb.set_enabled(false);
  EXPECT_EQ(dome.attached_rigidbody(), nullptr);
  ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), &dome) << "static again, still in the world";
}

TEST_F(QueryTest, LayerMaskNamesMasksAndReset) {
  {
    // The block ends this engine's life, so the names set inside it can be checked for leaks into
    // the next engine.
    Engine inner(quiet());
    EXPECT_EQ(LayerMask::name_to_layer("Default"), 0);
    EXPECT_EQ(LayerMask::name_to_layer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::name_to_layer("UI"), 5);
    EXPECT_EQ(LayerMask::name_to_layer("Player"), -1);
    EXPECT_EQ(LayerMask::get_mask({"Default", "Water"}), (1u << 0) | (1u << 4));
    LayerMask::set_layer_name(8, "Player");
    LayerMask::set_layer_name(9, "Enemy");
    // A name that no layer has adds no bit, so the mask holds just the two known layers.
    EXPECT_EQ(LayerMask::get_mask({"Enemy", "Player", "NoSuchLayer"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(LayerMask::layer_to_name(9), "Enemy");
    LayerMask::set_layer_name(40, "Bad");  // refused, logged
    EXPECT_EQ(LayerMask::name_to_layer("Bad"), -1);
    EXPECT_EQ(k_default_raycast_layers & (1u << 2), 0u);
    // Together with the line above, this pins the default mask to all layers except layer 2.
    EXPECT_EQ(k_default_raycast_layers | (1u << 2), k_all_layers);
  }
  Engine next(quiet());
  EXPECT_EQ(LayerMask::name_to_layer("Player"), -1) << "a new engine starts from the built-in names";
  EXPECT_EQ(LayerMask::name_to_layer("Water"), 4);
  {
    // This engine is created while `next` is still alive. Once it is gone, lookups have to answer
    // from the names of `next`, where layer 8 has none.
    Engine other(quiet());
    LayerMask::set_layer_name(8, "Player");
  }
  EXPECT_EQ(LayerMask::name_to_layer("Player"), -1) << "another engine's names are its own";
}

}  // namespace
}  // namespace ih::test
