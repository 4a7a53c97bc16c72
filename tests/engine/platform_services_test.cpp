// The platform services' engine side: the null ones a build without backends runs on, and
// where in the frame installed backends are polled.
#include <gtest/gtest.h>

#include <memory>

#include "recorder.h"

namespace ih::test {
namespace {

/// Hears the ad network and notes every call.
class AdListenerProbe : public Component, public AdNetworkListener {
  IH_COMPONENT(AdListenerProbe)
  explicit AdListenerProbe(Journal& heard) : heard_(heard) {}

  // The four callbacks write into one journal, so a test can compare exact order as well as
  // content.
  void on_ad_ready(const std::string& placement) override { heard_.push_back("ready " + placement); }
  void on_ad_error(const std::string& message) override { heard_.push_back("error " + message); }
  void on_ad_start(const std::string& placement) override { heard_.push_back("start " + placement); }
  void on_ad_finish(const std::string& placement, AdShowResult result) override {
    // The result goes in as its enum number, so "finish video 0" pins both the placement and the
    // result value of a show that failed.
    heard_.push_back("finish " + placement + " " + std::to_string(static_cast<int>(result)));
  }

 private:
  Journal& heard_;
};

TEST(NoAdNetwork, NothingIsReadyAndAShowFailsAfterTheCallReturned) {
  Engine engine(quiet_options());
  AdNetwork& ads = engine.ad_network();
  Journal heard;
  AdListenerProbe& listener = engine.create_object("ads").add_component<AdListenerProbe>(heard);
  ads.set_listener(listener);
  ads.initialize("game-1", true);
  ads.set_metadata("gdpr", "consent", "true");
  EXPECT_EQ(ads.metadata("gdpr", "consent"), "true");
  // A key that was never set reads as an empty string, so callers need no separate existence
  // check.
  EXPECT_EQ(ads.metadata("gdpr", "other"), "");
  // static_cast checks nothing at run time: the line relies on the engine having a NoAdNetwork
  // while no other network is installed. The flag read here is the second argument of
  // initialize().
  EXPECT_TRUE(static_cast<NoAdNetwork&>(ads).test_mode());
  EXPECT_FALSE(ads.is_ready("video"));

  ads.show("video");
  // The outcome is held back until a frame runs, so code that calls show() can finish its own
  // bookkeeping before on_ad_finish reaches it.
  EXPECT_TRUE(heard.empty()) << "nothing is heard inside the show call";
  engine.step_frame();
  // The whole journal is compared, so this also proves that no ready, start or error call came
  // with the failure.
  EXPECT_EQ(heard, Journal{"finish video 0"});

  // A listener that is gone is never called.
  engine.destroy(listener.game_object());
  // This frame completes the destruction, so the next show begins with its listener already gone.
  // The journal must then stay at its single old entry.
  engine.step_frame();
  ads.show("video");
  engine.step_frame();
  EXPECT_EQ(heard, Journal{"finish video 0"});
}

TEST(WebRequests, OfflineEveryRequestEndsWithANetworkErrorInALaterFrame) {
  Engine engine(quiet_options());
  const auto text = engine.web().get("https://example.org/list.txt", WebRequest::Kind::Text);
  const auto picture = engine.web().get("https://example.org/1.png", WebRequest::Kind::Picture);
  // get() hands back a shared request at once, and the caller watches it. Even a failure that is
  // certain from the start is not visible before the next frame.
  EXPECT_FALSE(text->is_done());
  engine.step_frame();
  // Both kinds must end in the same state. A network error and an HTTP error exclude each other
  // here, since no server has answered.
  for (const auto& request : {text, picture}) {
    EXPECT_TRUE(request->is_done()) << request->url();
    EXPECT_TRUE(request->is_network_error()) << request->url();
    EXPECT_FALSE(request->is_http_error()) << request->url();
    EXPECT_TRUE(request->body().empty()) << request->url();
    EXPECT_NE(request->error(), "") << request->url();
  }
}

// The requests are finished by hand, without an engine, so only the mapping from status to flags
// and body is tested.
TEST(WebRequests, AServerErrorIsNotANetworkErrorAndKeepsNoBody) {
  struct Case {
    int status;
    bool http_error;
    const char* body;
  };
  for (const Case c : {Case{200, false, "list"}, Case{204, false, ""}, Case{404, true, ""}, Case{503, true, ""}}) {
    WebRequest request("https://example.org/x", WebRequest::Kind::Text);
    request.finish(c.status, "list");
    EXPECT_TRUE(request.is_done());
    EXPECT_FALSE(request.is_network_error()) << c.status;
    EXPECT_EQ(request.is_http_error(), c.http_error) << c.status;
    EXPECT_EQ(request.status(), c.status);
    // Each case passes the body "list" to finish(). 200 and 204 keep it, which is why 204 is
    // compared with "list" instead of its table entry, while 404 and 503 drop it.
    EXPECT_EQ(request.body(), c.status == 204 ? "list" : c.body) << c.status;
  }
}

TEST(Analytics, WithoutABackendEachEventIsOneLogLine) {
  Engine engine(quiet_options());
  engine.analytics().custom_event("level_complete", {{"mode", 0}, {"level", 3}});
  engine.analytics().custom_event("ads_shown", {});
  // The parameters are given as mode, level but logged as level, mode: they come out in key order,
  // so the line does not depend on how the caller listed them.
  EXPECT_TRUE(engine.log().contains(LogLevel::Info, "analytics: level_complete level=3 mode=0"));
  EXPECT_TRUE(engine.log().contains(LogLevel::Info, "analytics: ads_shown"));
}

TEST(ShareSheet, TheDesktopHasNone) {
  Engine engine(quiet_options());
  EXPECT_FALSE(engine.share_sheet().available());
  // Sharing without a share sheet is refused through the return value, so a caller may try it
  // without asking available() first.
  EXPECT_FALSE(engine.share_sheet().share({"title", "subject", "message"}));
}

/// A backend that only notes when it is polled.
class JournalWebClient : public WebClient {
 public:
  explicit JournalWebClient(Journal& journal) : journal_(journal) {}
  // The request is created but never finished, because poll() below only writes a note. A test
  // that waits for an answer can't use this client.
  std::shared_ptr<const WebRequest> get(const std::string& url, WebRequest::Kind kind) override {
    return std::make_shared<WebRequest>(url, kind);
  }
  void poll() override { journal_.push_back("web.poll"); }

 private:
  Journal& journal_;
};

TEST(PlatformServices, AnInstalledBackendIsPolledOncePerFrameBeforeTheUpdates) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine(quiet_options());
  // The engine takes ownership of the client, which keeps only a reference to the journal.
  engine.set_web_client(std::make_unique<JournalWebClient>(journal));
  engine.create_object("r").add_component<Recorder>(journal, "r");
  // Creating the recorder has already written lifecycle entries; clearing leaves just what the two
  // frames add.
  journal.clear();
  engine.run_frames(2);
  std::vector<std::string> polls_and_updates;
  for (const std::string& entry : journal) {
    // The recorder also notes calls such as r.start and r.late_update. Filtering them out keeps
    // the comparison to the one order that matters here.
    if (entry == "web.poll" || entry == "r.update") polls_and_updates.push_back(entry);
  }
  // Polling first means that an answer which arrives in a poll can be seen by the updates of the
  // same frame.
  EXPECT_EQ(polls_and_updates, (std::vector<std::string>{"web.poll", "r.update", "web.poll", "r.update"}));

  engine.set_web_client(nullptr);
  const auto request = engine.web().get("https://example.org", WebRequest::Kind::Text);
  engine.step_frame();
  EXPECT_TRUE(request->is_network_error()) << "installing null puts the offline client back";
}

}  // namespace
}  // namespace ih::test
