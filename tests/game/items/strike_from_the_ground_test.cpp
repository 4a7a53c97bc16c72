// The air strike as the player sees and hears it: the run is laid across the sky in front of
// him, and the aircraft's roar peaks as it passes.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/items/flyby_sound.h"
#include "game/items/strike_run_markers.h"
#include "items_fixture.h"

namespace ih::test {
namespace {

class StrikeFromTheGroundTest : public ItemsTest {
 protected:
  StrikeRunMarkers* run_markers = nullptr;

  // Needs the two markers, so it is called after build(), and before start() so that the run is
  // laid from the first frame on.
  void lay_run() {
    run_markers = &spawn_marker->add_component<StrikeRunMarkers>();
    run_markers->start_marker = Ref<Object>(spawn_marker);
    run_markers->end_marker = Ref<Object>(dest_marker);
  }
  Transform& eye() { return Camera::main(engine)->transform(); }
};

TEST_F(StrikeFromTheGroundTest, TheRunCrossesTheSkyInFrontOfThePlayerFromLeftToRight) {
  build();
  lay_run();
  start();
  for (const float yaw : {0.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE(yaw);
    player_root->transform().set_rotation(quat_from_euler({0, yaw, 0}));
    // One frame after the turn lets the run be laid again for the new view before the markers are
    // read.
    engine.step_frame();
    const Vec3 at = eye().position();
    Vec3 ahead = eye().forward();
    // Drops the pitch of the view, so that ahead is measured along the ground; the height is
    // checked separately.
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    // Ahead turned a quarter to the right: looking along +z, (0, 0, 1), gives (1, 0, 0).
    const Vec3 right{ahead.z, 0, -ahead.x};
    const Vec3 from = spawn_marker->transform().position(), to = dest_marker->transform().position();
    EXPECT_LT(glm::dot(from - at, right), -100.0f) << "it comes in from the left";
    EXPECT_GT(glm::dot(to - at, right), 100.0f) << "and leaves to the right";
    EXPECT_NEAR(glm::dot(from - at, ahead), run_markers->ahead, 0.1f) << "in front of him";
    EXPECT_NEAR(from.y - at.y, run_markers->height, 0.1f);
    // Speed times lifetime is the distance the aircraft can cover before it is removed, so the run
    // ends where the flight does.
    EXPECT_NEAR(glm::distance(from, to), air_strike_movement::k_speed * air_strike_movement::k_lifetime, 0.1f)
        << "one flight's length";
    EXPECT_GT(glm::dot(spawn_marker->transform().forward(), glm::normalize(to - from)), 0.999f) << "facing along it";
  }
}

TEST_F(StrikeFromTheGroundTest, TheRoarStartsSoItsLoudestMomentIsThePass) {
  Prefs::set(keys::air_strike_count, 1);
  build();
  lay_run();
  soldier({0, 0, 40});
  start();
  items->bombard_enemies();
  engine.step_frame();
  air_strike_movement* jet = first_aircraft();
  ASSERT_NE(jet, nullptr);
  auto* roar = jet->get_component<FlybySound>();
  ASSERT_NE(roar, nullptr);
  ASSERT_TRUE(roar->clip);
  // The middle of the clip is taken as its loudest moment, so playback has to begin half a clip
  // before the pass.
  const float half = roar->clip->length() * 0.5f;
  // It crosses in front of the player after crossing_at of its run.
  const float passes_at = run_markers->crossing_at * air_strike_movement::k_lifetime;
  // Stops 0.3 s before the expected start; the next run ends 0.3 s after it. The single frame
  // stepped above fits well within that margin.
  run(passes_at - half - 0.3);
  EXPECT_FALSE(roar->started()) << "still far off and silent";
  run(0.6);
  EXPECT_TRUE(roar->started());
  EXPECT_TRUE(jet->get_component<AudioSource>()->is_playing());
}

}  // namespace
}  // namespace ih::test
