#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/kit/map_builder.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_prefab.h"
#include "player_fixture.h"

namespace ih::test {
namespace {

PlayerIntent walk(Vec2 axes) {
  PlayerIntent i;
  i.move = axes;
  return i;
}

/// A small walled yard: floor 30 x 30, a wall across +Z at z = 10, a ramp up to a platform
/// on the -X side and a low ceiling slab on the +X side.
MapSpec yard() {
  MapSpec map;
  map.number = 1;
  map.id = "yard";
  map.size = {30, 30};
  map.floor_material = "ground";
  map.floor_color = Color{0.5f, 0.5f, 0.5f, 1};
  auto piece = [](PieceKind kind, Vec3 position, Vec3 size, float yaw = 0) {
    MapPiece p;
    p.kind = kind;
    p.position = position;
    p.size = size;
    p.yaw = yaw;
    p.material = "stone";
    return p;
  };
  map.pieces.push_back(piece(PieceKind::Wall, {0, 2, 10.5f}, {30, 4, 1}));          // face at z = 10
  map.pieces.push_back(piece(PieceKind::Box, {-10, 1.5f, -10}, {4, 3, 4}));         // platform, top 3
  map.pieces.push_back(piece(PieceKind::Ramp, {-10, 1.5f, -3}, {3, 3, 10}, 180));   // rises towards -Z
  map.pieces.push_back(piece(PieceKind::Cover, {10, 1.8f, 0}, {4, 0.4f, 4}));       // ceiling, underside 1.6
  map.campaign_player.push_back({{0, 0, 0}, 0});
  return map;
}

class PlayerMotorTest : public PlayerTest {
 protected:
  void SetUp() override { Prefs::set(keys::PlayerSen, 0.5f); }

  void build_yard() { map = MapBuilder::build(engine, yard()); }

  BuiltMap map;
};

TEST_F(PlayerMotorTest, WalkSpeedFormula) {
  const auto loaded = WeaponCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const WeaponCatalog& catalog = *loaded;
  struct Case {
    float player_speed;
    float sen;        // "PlayerSen"; below 0 leaves the key absent
    float weight;     // MyWeight of the weapon in hand
    float expected;
  };
  const Case cases[] = {
      {19, 0.5f, 0, 9.5f},   {19, 0.5f, 5, 9.025f}, {19, 1.0f, 45, 10.45f},
      {10, 0.3f, 25, 2.25f}, {19, 0.0f, 10, 0.0f},  {19, -1, 10, 0.0f},
      {19, 0.5f, 100, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player_speed << " x " << c.sen << " x weight " << c.weight);
    Engine fresh(quiet_engine());
    if (c.sen >= 0) Prefs::set(keys::PlayerSen, c.sen);
    GameManager::PlayerSpeed = c.player_speed;
    Object& ground = fresh.create_object("floor");
    ground.add_component<BoxCollider>().set_size({20, 1, 20});
    ground.transform().set_position({0, -0.5f, 0});
    // Built by hand rather than by the prefab, which would store a speed setting.
    Object& root = fresh.create_object("Player");
    root.add_component<CharacterController>();
    Object& fps = fresh.create_object("FpsPlayer", &root.transform());
    PlayerMotor& m = fps.add_component<PlayerMotor>();
    fps.add_component<FpsPlayer>();
    Object& cam = fresh.create_object("MainCamera", &fps.transform());
    cam.add_component<Camera>();
    WeaponHolder& holder = make_weapon_holder(fresh, cam.transform(), catalog);
    fresh.step_frame();
    ASSERT_NE(holder.current_weapon(), nullptr);
    holder.current_weapon()->MyWeight = c.weight;

    EXPECT_NEAR(m.compute_walk_speed(), c.expected, 1e-4f);
    m.AdjustSpeed();
    fresh.advance(0.55);
    EXPECT_NEAR(m.walk_speed(), c.expected, 1e-4f);
    EXPECT_NEAR(m.move_speed(), c.expected * PlayerMotor::k_metres_per_speed_unit, 1e-4f);
  }
}

TEST_F(PlayerMotorTest, AdjustSpeedTakesEffectHalfASecondLaterInGameTime) {
  floor();
  spawn();
  PlayerMotor& m = motor();
  EXPECT_NEAR(m.walk_speed(), 19 * 0.5f, 1e-4f) << "applied at once when the player starts";

  Prefs::set(keys::PlayerSen, 1.0f);  // the speed slider moved
  m.game_object().send_message("AdjustSpeed");
  engine.advance(0.45);
  EXPECT_NEAR(m.walk_speed(), 9.5f, 1e-4f) << "not yet";
  engine.advance(0.1);
  EXPECT_NEAR(m.walk_speed(), 19.0f, 1e-4f);

  // Frozen game: the recompute waits for time to run again.
  Prefs::set(keys::PlayerSen, 0.2f);
  engine.time().set_time_scale(0.0f);
  m.AdjustSpeed();
  engine.advance(3.0);
  EXPECT_NEAR(m.walk_speed(), 19.0f, 1e-4f) << "time scale 0 freezes it";
  engine.time().set_time_scale(1.0f);
  engine.advance(0.3);
  EXPECT_NEAR(m.walk_speed(), 19.0f, 1e-4f);
  engine.advance(0.3);
  EXPECT_NEAR(m.walk_speed(), 19 * 0.2f, 1e-4f);
}

TEST_F(PlayerMotorTest, FallsToTheFloorWalksIntoAWallAndStops) {
  build_yard();
  spawn({0, 3, 0});
  engine.advance(1.5);
  EXPECT_TRUE(motor().is_grounded());
  EXPECT_NEAR(feet().y, 0.0f, 0.06f) << "landed on the floor, not in it";

  // Full speed forward reaches the walking speed quickly.
  const float start_z = feet().z;
  drive(walk({0, 1}), 0.5);
  const float speed = motor().velocity().z;
  EXPECT_NEAR(speed, motor().move_speed(), 0.05f);
  EXPECT_GT(feet().z - start_z, 0.5f * motor().move_speed() * 0.7f);

  // On into the wall at z = 10: the capsule stops at its face and stays there.
  drive(walk({0, 1}), 3.0);
  const float radius = capsule().radius();
  EXPECT_LE(feet().z + radius, 10.0f + 1e-3f);
  EXPECT_GT(feet().z + radius, 10.0f - 0.1f) << "pressed against the wall";
  EXPECT_LT(std::fabs(motor().velocity().z), 0.5f) << "no speed stored against the wall";
  EXPECT_TRUE(motor().is_grounded());

  // Let go after a run along the wall: it stops within a short slide.
  drive(walk({-1, 0}), 0.5);
  EXPECT_LT(motor().velocity().x, -0.9f * motor().move_speed()) << "sliding along the wall is free";
  const float let_go_x = feet().x;
  drive(PlayerIntent{}, 0.3);
  EXPECT_EQ(motor().velocity().x, 0.0f);
  EXPECT_EQ(motor().velocity().z, 0.0f);
  EXPECT_GT(feet().x - let_go_x, -0.5f) << "brakes within half a metre";
}

TEST_F(PlayerMotorTest, JumpsAboutAMetreAndLands) {
  build_yard();
  spawn({0, 0.05f, 0});
  engine.advance(0.3);
  ASSERT_TRUE(motor().is_grounded());
  PlayerIntent jump;
  jump.jump = true;
  input().set_script(jump);
  float peak = 0;
  bool left_ground = false;
  for (int i = 0; i < 120; ++i) {
    engine.step_frame();
    peak = std::max(peak, feet().y);
    left_ground |= !motor().is_grounded();
  }
  input().set_script(std::nullopt);
  EXPECT_TRUE(left_ground);
  EXPECT_NEAR(peak, motor().jump_height, 0.15f);
  EXPECT_TRUE(motor().is_grounded()) << "the jump was pressed once: it lands and stays";
  EXPECT_NEAR(feet().y, 0.0f, 0.06f);
}

TEST_F(PlayerMotorTest, ClimbsTheMapsRampOntoThePlatform) {
  build_yard();
  spawn({-10, 0.05f, 4});
  look().set_yaw(180);  // face -Z, up the ramp
  drive(walk({0, 1}), 2.4);  // about 13 m: up the 10 m ramp and onto the platform
  drive(PlayerIntent{}, 0.3);
  EXPECT_NEAR(feet().y, 3.0f, 0.08f) << "standing on the platform top";
  EXPECT_LT(feet().z, -8.0f);
  EXPECT_GT(feet().z, -12.0f);
  EXPECT_TRUE(motor().is_grounded());
}

TEST_F(PlayerMotorTest, CrouchLowersCapsuleAndCameraAndStandsOnlyWithRoom) {
  build_yard();
  FpsPlayer& p = spawn({0, 0.05f, 0});
  engine.advance(0.3);
  const float eye = p.camera->transform().position().y;
  PlayerIntent crouch;
  crouch.crouch = true;
  drive(crouch, 0.5);
  EXPECT_TRUE(motor().is_crouching());
  EXPECT_FLOAT_EQ(capsule().height(), motor().crouch_height);
  EXPECT_NEAR(eye - p.camera->transform().position().y, motor().stand_height - motor().crouch_height, 0.01f);

  // Crouch-walk under the slab at x = 10 (underside 1.6 m) and try to stand there.
  look().set_yaw(90);
  drive(walk({0, 1}), 3.5);  // at half speed, to under the slab
  ASSERT_GT(feet().x, 9.0f);
  ASSERT_LT(feet().x, 11.0f);
  drive(crouch, 0.1);
  EXPECT_TRUE(motor().is_crouching()) << "no room to stand under the slab";
  drive(walk({0, -1}), 2.0);
  drive(crouch, 0.3);
  EXPECT_FALSE(motor().is_crouching());
  EXPECT_FLOAT_EQ(capsule().height(), motor().stand_height);
}

TEST_F(PlayerMotorTest, LookTurnsTheBodyAndPitchesTheCameraWithinLimits) {
  const auto one_frame = [this](const PlayerIntent& intent) {
    input().set_script(intent);
    engine.step_frame();
    input().set_script(std::nullopt);
  };
  floor();
  FpsPlayer& p = spawn();
  GameManager::SensitivityNew = 2.0f;  // look speed 4: 0.2 degrees per mouse pixel (0.1 units)
  PlayerIntent turn;
  turn.look = {10, 0};  // 100 pixels right
  one_frame(turn);
  EXPECT_NEAR(look().yaw(), 20.0f, 0.01f);
  EXPECT_NEAR(root().transform().forward().x, std::sin(glm::radians(20.0f)), 1e-3f);

  turn.look = {0, 1000};  // far up
  one_frame(turn);
  EXPECT_NEAR(look().pitch(), -85.0f, 0.01f);
  EXPECT_GT(p.camera->transform().forward().y, 0.99f);
  turn.look = {0, -5000};
  one_frame(turn);
  EXPECT_NEAR(look().pitch(), 85.0f, 0.01f);

  // A spawn that turns the root is kept: the look reads the body's yaw back.
  root().transform().set_rotation(quat_from_euler({0, -90, 0}));
  turn.look = {5, 0};
  one_frame(turn);
  EXPECT_NEAR(look().yaw(), 270.0f + 10.0f, 0.01f);

  // Paused: no turning.
  engine.time().set_time_scale(0);
  turn.look = {50, 0};
  drive(turn, 0.2);
  EXPECT_NEAR(look().yaw(), 280.0f, 0.01f);
}

}  // namespace
}  // namespace ih::test
