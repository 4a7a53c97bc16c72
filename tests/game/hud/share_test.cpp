/*
 * Checks that sharing the game passes its title, subject and message with the store link to the
 * platform's share sheet on Android only. A recording sheet stands in for the phone's, and a
 * missing sheet must end in a logged warning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "game/hud/Share.h"
#include "game/menus/links.h"

namespace ih {
namespace {

/// A phone's share sheet that keeps what it was handed.
class RecordingShareSheet : public ShareSheet {
 public:
  explicit RecordingShareSheet(std::vector<ShareTexts>& seen) : seen_(seen) {}
  bool available() const override { return true; }
  bool share(const ShareTexts& texts) override {
    seen_.push_back(texts);
    return true;
  }

 private:
  // A reference, because the engine takes ownership of the sheet. The test declares the vector
  // before the engine, so it outlives the sheet.
  std::vector<ShareTexts>& seen_;
};

TEST(Share, OnlyAndroidHandsTheTextsToTheShareSheet) {
  struct Case {
    RuntimePlatform platform;
    bool shared;
  };
  for (const Case c : {Case{RuntimePlatform::Android, true}, Case{RuntimePlatform::LinuxPlayer, false},
                       Case{RuntimePlatform::WindowsPlayer, false}, Case{RuntimePlatform::IPhonePlayer, false}}) {
    std::vector<ShareTexts> seen;
    Engine engine(EngineOptions::quiet());
    engine.app().platform = c.platform;
    engine.set_share_sheet(std::make_unique<RecordingShareSheet>(seen));
    links::rate_us_link = "market://details?id=com.ironhollow.front";
    Share::share_game(engine);
    // Stops the test on a wrong count, since the checks below index the first entry.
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
  Share::share_game(engine, "market://details?id=x");
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "share: no share sheet"));
}

}  // namespace
}  // namespace ih
