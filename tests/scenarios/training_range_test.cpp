/*
 * Runs the training range scene in a real engine and checks that a killed soldier is counted at
 * once and replaced after a delay. The fixture loads the game data, then the scene, and steps one
 * frame before it looks up the range, so test bodies start with the squad in place. The second
 * test needs the opposite state and builds its own engine with the scenes registered but no data.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/training_range.h"
#include "scenes/scene_registry.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

class TrainingRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineOptions options;
    options.echo_log = false;
    engine = std::make_unique<Engine>(std::move(options));
    ASSERT_TRUE(test::set_up_game(*engine));
    ASSERT_TRUE(engine->scenes().load_scene_now("training_range"));
    engine->step_frame();
    range = engine->find_object_of_type<TrainingRange>();
    ASSERT_NE(range, nullptr);
  }
  size_t live_soldiers() const {
    size_t n = 0;
    // A dead soldier that the search still returns adds 0, so the count falls at the kill and not
    // when the body is removed.
    for (Soldier* s : engine->find_objects_of_type<Soldier>()) n += s->is_dead() ? 0 : 1;
    return n;
  }
  std::unique_ptr<Engine> engine;
  TrainingRange* range = nullptr;
};

TEST_F(TrainingRangeTest, AFallenSoldierIsReplacedAndCounted) {
  EXPECT_EQ(live_soldiers(), static_cast<size_t>(range->squad_size));
  Soldier* victim = engine->find_object_of_type<Soldier>();
  ASSERT_NE(victim, nullptr);
  DamageInfo shot;
  shot.amount = 10000.0f;
  shot.from_player = true;
  victim->take_damage(shot);
  // No frame is stepped between the hit and these checks, so the kill has to be counted inside
  // take_damage.
  EXPECT_EQ(range->kills(), 1);
  EXPECT_EQ(live_soldiers(), static_cast<size_t>(range->squad_size) - 1);
  // The extra half second carries the clock past the delay, so the check does not land on its
  // exact end.
  engine->advance(range->replacement_delay + 0.5);
  EXPECT_EQ(live_soldiers(), static_cast<size_t>(range->squad_size));
  ASSERT_TRUE(range->status_text);
  EXPECT_NE(range->status_text->text.find("Kills 1"), std::string::npos) << range->status_text->text;
}

TEST_F(TrainingRangeTest, WithoutDataTheRangeIsEmptyAndSaysWhy) {
  EngineOptions options;
  options.echo_log = false;
  Engine bare(std::move(options));
  register_game_scenes(bare);  // the scenes alone, without the game's data
  ASSERT_TRUE(bare.scenes().load_scene_now("training_range"));
  EXPECT_EQ(bare.find_object_of_type<TrainingRange>(), nullptr);
  EXPECT_TRUE(bare.log().contains(LogLevel::Error, "the game data is not loaded"));
}

}  // namespace
}  // namespace ih
