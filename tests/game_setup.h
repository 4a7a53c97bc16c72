#pragma once
// The game set up on a test's engine exactly as the executable sets it up, from the shipped
// data: fresh run-wide state, the catalogues, the sound folder and every scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/bootstrap.h"
#include "engine/engine.h"

namespace ih::test {

/// The data folder the tests set the game up from.
inline std::filesystem::path shipped_data() { return IRONHOLLOW_SOURCE_DIR "/data"; }

/// Sets the game up on `engine`: ASSERT_TRUE(set_up_game(engine)).
[[nodiscard]] inline ::testing::AssertionResult set_up_game(Engine& engine) {
  const std::string problem = bootstrap_game(engine, shipped_data());
  if (problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the game could not be set up: " << problem;
}

/// A fixture member that sets the game up on the fixture's engine as the fixture is built:
/// `Engine engine{...}; test::GameSetUp game{engine};`
struct GameSetUp {
  explicit GameSetUp(Engine& engine) { EXPECT_TRUE(set_up_game(engine)); }
};

}  // namespace ih::test
