// Filling a grid with copies of a template: where the copies stand, in which order and how
// fast they come, and what a spawner without its template does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/effects/ArraySpawner.h"

namespace ih {
namespace {

struct ArraySpawnerTest : ::testing::Test {
  Engine engine{EngineOptions::quiet()};
  int built = 0;

  /// A template whose copies are named in the order they are made.
  Prefab crate() {
    return Prefab([this](Engine& e, const Vec3& position, const Quat& rotation) -> Object& {
      Object& o = e.create_object("Crate" + std::to_string(built++));
      o.transform().set_position(position);
      o.transform().set_rotation(rotation);
      return o;
    });
  }

  ArraySpawner& spawner(Vec3 at, int x, int y, int z) {
    Object& o = engine.create_object("Spawner");
    o.transform().set_position(at);
    ArraySpawner& s = o.add_component<ArraySpawner>();
    s.xCount = x;
    s.yCount = y;
    s.zCount = z;
    return s;
  }

  static std::vector<Vec3> offsets(const ArraySpawner& s) {
    std::vector<Vec3> out;
    for (const Ref<Object>& copy : s.copies()) out.push_back(copy->transform().position() - s.transform().position());
    return out;
  }
};

void expect_near(const std::vector<Vec3>& got, const std::vector<Vec3>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_LT(glm::distance(got[i], want[i]), 1e-5f)
        << "copy " << i << " at (" << got[i].x << ", " << got[i].y << ", " << got[i].z << ")";
  }
}

TEST_F(ArraySpawnerTest, TwoCenteredCopiesStandHalfAGridBeforeTheSpawnerOneAFrame) {
  ArraySpawner& s = spawner({10, 0, 5}, 2, 1, 1);
  EXPECT_EQ(s.spacing, Vec3(1, 1, 1));
  EXPECT_TRUE(s.centered);
  EXPECT_FALSE(s.spawnAtOnce);
  s.templateObject = crate();
  engine.step_frame();
  EXPECT_EQ(s.copies().size(), 1u);  // one a frame
  engine.step_frame();
  expect_near(offsets(s), {{-1, -0.5f, -0.5f}, {0, -0.5f, -0.5f}});
  engine.run_frames(5);
  EXPECT_EQ(built, 2);
}

TEST_F(ArraySpawnerTest, FillsXThenYThenZAlongTheWorldAxesUnturned) {
  struct Case {
    bool centered;
    std::vector<Vec3> expected;  // x outermost, z innermost
  } cases[] = {
      {false, {{0, 0, 0}, {0, 0, 2}, {0, 0.4f, 0}, {0, 0.4f, 2}, {0, 0.8f, 0}, {0, 0.8f, 2},
               {1.5f, 0, 0}, {1.5f, 0, 2}, {1.5f, 0.4f, 0}, {1.5f, 0.4f, 2}, {1.5f, 0.8f, 0}, {1.5f, 0.8f, 2}}},
      // The grid is 3 x 1.2 x 4: it starts half of that before the spawner.
      {true, {{-1.5f, -0.6f, -2}, {-1.5f, -0.6f, 0}, {-1.5f, -0.2f, -2}, {-1.5f, -0.2f, 0},
              {-1.5f, 0.2f, -2}, {-1.5f, 0.2f, 0}, {0, -0.6f, -2}, {0, -0.6f, 0},
              {0, -0.2f, -2}, {0, -0.2f, 0}, {0, 0.2f, -2}, {0, 0.2f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centered ? "centered" : "from the spawner");
    ArraySpawner& s = spawner({3, 1, -4}, 2, 3, 2);
    s.transform().set_euler_angles({0, 40, 0});  // a turned spawner turns neither grid nor copies
    s.spacing = {1.5f, 0.4f, 2};
    s.centered = c.centered;
    s.spawnAtOnce = true;
    s.templateObject = crate();
    engine.step_frame();
    expect_near(offsets(s), c.expected);
    for (const Ref<Object>& copy : s.copies()) {
      EXPECT_EQ(copy->transform().parent(), &s.transform());
      EXPECT_LT(glm::distance(copy->transform().forward(), k_forward), 1e-5f);
    }
  }
}

TEST_F(ArraySpawnerTest, WaitsForItsTemplateAndFillsOnlyCellsThatExist) {
  ArraySpawner& waiting = spawner({0, 0, 0}, 2, 2, 1);
  waiting.spawnAtOnce = true;
  ArraySpawner& flat = spawner({0, 0, 0}, 4, 0, 3);  // no layer in y: no cell at all
  flat.spawnAtOnce = true;
  flat.templateObject = crate();
  engine.run_frames(10);
  EXPECT_TRUE(waiting.copies().empty());
  EXPECT_TRUE(flat.copies().empty());
  waiting.templateObject = crate();
  engine.run_frames(2);
  EXPECT_EQ(waiting.copies().size(), 4u);
  EXPECT_EQ(built, 4);
}

TEST_F(ArraySpawnerTest, RemovingTheSpawnerRemovesItsCopies) {
  ArraySpawner& s = spawner({0, 0, 0}, 3, 1, 1);
  s.spawnAtOnce = true;
  s.templateObject = crate();
  engine.step_frame();
  const std::vector<Ref<Object>> copies = s.copies();
  engine.destroy(s.game_object());
  engine.step_frame();
  for (const Ref<Object>& copy : copies) EXPECT_FALSE(copy);
}

}  // namespace
}  // namespace ih
