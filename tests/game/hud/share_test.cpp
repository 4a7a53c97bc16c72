#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "game/hud/Share.h"
#include "game/menus/links.h"

namespace ih {
namespace {

TEST(Share, OnlyAndroidHandsTheTextsToTheShareSheet) {
  struct Case {
    RuntimePlatform platform;
    bool shared;
  };
  for (const Case c : {Case{RuntimePlatform::Android, true}, Case{RuntimePlatform::LinuxPlayer, false},
                       Case{RuntimePlatform::WindowsPlayer, false}, Case{RuntimePlatform::IPhonePlayer, false}}) {
    Engine engine(EngineOptions::quiet());
    engine.app().platform = c.platform;
    links::rate_us_link = "market://details?id=com.ironhollow.front";
    std::vector<Share::Texts> seen;
    Share::set_plugin([&](const Share::Texts& t) { seen.push_back(t); });
    Share::share_game();
    ASSERT_EQ(seen.size(), c.shared ? 1u : 0u);
    if (c.shared) {
      EXPECT_EQ(seen[0].title, "Ironhollow Front");
      EXPECT_EQ(seen[0].subject, "Real awesome game");
      EXPECT_EQ(seen[0].message, "Try this game as a challenge market://details?id=com.ironhollow.front");
    }
  }
}

TEST(Share, AndroidWithoutAShareSheetLogsAndGoesOn) {
  Engine engine(EngineOptions::quiet());
  engine.app().platform = RuntimePlatform::Android;
  Share::share_game("market://details?id=x");
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "share"));
}

TEST(Share, ANewRunForgetsThePlugin) {
  int calls = 0;
  {
    Engine first(EngineOptions::quiet());
    Share::set_plugin([&](const Share::Texts&) { ++calls; });
  }
  Engine second(EngineOptions::quiet());
  second.app().platform = RuntimePlatform::Android;
  Share::share_game("market://details?id=x");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace ih
