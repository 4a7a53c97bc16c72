// Which engine the static façades reach: the newest live one, or the one a scope names.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "recorder.h"

namespace ih::test {
namespace {

/// Notes which engine the façades reach during its own update.
class CurrentProbe : public Component {
  IH_COMPONENT(CurrentProbe)

 public:
  Engine* seen = nullptr;

 protected:
  void update() override { seen = &Engine::current(); }
};

TEST(CurrentEngine, IsTheNewestLiveEngineWhicheverIsDestroyedFirst) {
  for (const bool older_first : {true, false}) {
    {
      auto a = std::make_unique<Engine>(quiet_options());
      auto b = std::make_unique<Engine>(quiet_options());
      EXPECT_EQ(&Engine::current(), b.get());
      Engine* survivor = older_first ? b.get() : a.get();
      (older_first ? a : b).reset();
      EXPECT_EQ(Engine::current_or_null(), survivor) << (older_first ? "older" : "newer") << " destroyed first";
      EXPECT_EQ(Engine::current().time().frame_count(), 0) << "the survivor is usable";
    }
    EXPECT_EQ(Engine::current_or_null(), nullptr) << "no engine left, none current";
  }
}

TEST(CurrentEngine, AnOlderEngineIsCurrentDuringItsOwnFrameAndTeardown) {
  auto older = std::make_unique<Engine>(quiet_options());
  CurrentProbe& probe = older->create_object("probe").add_component<CurrentProbe>();
  Engine newer(quiet_options());
  older->step_frame();
  older->step_frame();
  EXPECT_EQ(probe.seen, older.get());
  EXPECT_EQ(&Engine::current(), &newer) << "after the frame the newest is current again";

  // A component's on_destroy during teardown reaches its own engine.
  Journal journal;
  older->create_object("recorder").add_component<Recorder>(journal, "r");
  older.reset();
  EXPECT_EQ(entries_of(journal, "r").back(), "on_destroy");
  EXPECT_EQ(&Engine::current(), &newer);
}

TEST(CurrentEngine, ScopesNestLastInFirstOut) {
  Engine a(quiet_options());
  Engine b(quiet_options());
  {
    const CurrentEngineScope outer(a);
    EXPECT_EQ(&Engine::current(), &a);
    {
      const CurrentEngineScope inner(b);
      EXPECT_EQ(&Engine::current(), &b);
    }
    EXPECT_EQ(&Engine::current(), &a);
  }
  EXPECT_EQ(&Engine::current(), &b);
}

TEST(CurrentEngineDeathTest, MisuseAbortsInsteadOfDangling) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Engine a(quiet_options());
        Engine b(quiet_options());
        auto outer = std::make_unique<CurrentEngineScope>(a);
        auto inner = std::make_unique<CurrentEngineScope>(b);
        outer.reset();
      },
      "scopes ended out of order");
  EXPECT_DEATH(
      {
        auto a = std::make_unique<Engine>(quiet_options());
        const CurrentEngineScope scope(*a);
        a.reset();
      },
      "destroyed while a scope still makes it current");
  EXPECT_DEATH(Engine::current(), "no engine is running");
}

// An engine in static storage (a fuzz target keeps one for all its inputs) ends at exit, after
// the engine's own bookkeeping could have ended; its end must still be clean.
TEST(CurrentEngine, AnEngineInStaticStorageEndsCleanlyAtExit) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static Engine kept(EngineOptions::quiet());
    kept.step_frame();
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace ih::test
