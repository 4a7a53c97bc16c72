// Analytics kept as JSON lines in the profile and posted to a collector over real HTTP.
#include "platform/analytics/json_lines_analytics_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/web/curl_web_client.h"
#include "tests/platform/web/loopback_server.h"

namespace ih {
namespace {

// Runs the sink against a real file in a temporary folder of its own per test and, for posting, a
// loopback HTTP server reached through CurlWebClient. Events enter by `custom_event()`, are
// appended to the file and, once a collector is set, also queued for it. Posting moves on as the
// test polls the sink and then the web client; results are read back from the file, the request
// bodies and the sink's counters.
class AnalyticsSinkTest : public ::testing::Test {
 protected:
  AnalyticsSinkTest() {
    // Process id and test name keep runs in parallel out of each other's files.
    folder = std::filesystem::temp_directory_path() / ("ih_analytics_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~AnalyticsSinkTest() override { std::filesystem::remove_all(folder); }

  std::vector<nlohmann::json> lines() const {
    std::vector<nlohmann::json> parsed;
    std::ifstream in(folder / JsonLinesAnalyticsSink::k_file_name);
    // Parsing throws on a malformed line, so a broken record fails the test instead of being
    // passed over.
    for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
    return parsed;
  }

  std::filesystem::path folder;
  Log log = [] {
    Log quiet;
    quiet.set_echo(false);
    return quiet;
  }();
};

TEST_F(AnalyticsSinkTest, EachEventIsOneJsonLineWithTimeNameAndValues) {
  {
    // The inner scope destroys this sink before the second one opens the same file, as between two
    // runs.
    JsonLinesAnalyticsSink sink(folder / JsonLinesAnalyticsSink::k_file_name, log);
    sink.custom_event("ihf_Level_Start", {{"level_number", 1}});
    sink.custom_event("ihf_For_Home", {{"_Ad_count", 3}});
  }
  // A later run appends.
  JsonLinesAnalyticsSink again(folder / JsonLinesAnalyticsSink::k_file_name, log);
  // The newline in the name must be escaped on writing; a raw one would split the event over two
  // lines and break the parsing.
  again.custom_event("odd \"name\"\n", {});
  const auto events = lines();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "ihf_Level_Start");
  EXPECT_EQ(events[0]["parameters"]["level_number"], 1);
  EXPECT_EQ(events[1]["parameters"]["_Ad_count"], 3);
  EXPECT_EQ(events[2]["event"], "odd \"name\"\n");
  // Empty parameters must still be written as an object, not as null.
  EXPECT_TRUE(events[2]["parameters"].is_object());
  const std::string time = events[0]["time"];
  ASSERT_EQ(time.size(), 20u);  // 2026-12-25T07:00:00Z
  EXPECT_EQ(time[10], 'T');
  EXPECT_EQ(time.back(), 'Z');
}

TEST_F(AnalyticsSinkTest, AFileThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
  // The "missing" folder is never created, so the file cannot be opened.
  JsonLinesAnalyticsSink sink(folder / "missing" / "analytics.jsonl", log);
  for (int i = 0; i < 5; ++i) sink.custom_event("e", {{"i", i}});
  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsSinkTest, EventsArePostedToTheCollectorInBatches) {
  test::LoopbackServer server;
  std::mutex mutex;
  std::vector<std::string> bodies;
  server.server().Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    // The handler runs on a server thread while the test reads `bodies`, so both sides take the
    // mutex.
    std::lock_guard lock(mutex);
    bodies.push_back(req.body);
    res.set_content("ok", "text/plain");
  });
  CurlWebClient web;
  JsonLinesAnalyticsSink sink(folder / JsonLinesAnalyticsSink::k_file_name, log);
  sink.set_collector(server.url("/collect"), &web);
  for (int i = 0; i < 40; ++i) sink.custom_event("e", {{"i", i}});
  const auto begin = std::chrono::steady_clock::now();
  for (;;) {
    sink.poll();
    web.poll();
    {
      // Held only for the count and released before the sleep, so the handler can get in to add a
      // body.
      std::lock_guard lock(mutex);
      size_t posted = 0;
      // Events are counted by their newlines, since one body carries many; the loop ends when the
      // bodies add up to 40.
      for (const auto& b : bodies) posted += static_cast<size_t>(std::count(b.begin(), b.end(), '\n'));
      if (posted == 40) break;
    }
    // Bounds the wait, so a post that never arrives fails the test instead of hanging it.
    ASSERT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard lock(mutex);
  ASSERT_EQ(bodies.size(), 2u);  // a full batch at once, the rest after the wait
  EXPECT_EQ(nlohmann::json::parse(bodies[0].substr(0, bodies[0].find('\n')))["parameters"]["i"], 0);
  EXPECT_EQ(sink.queued(), 0u);
  EXPECT_EQ(lines().size(), 40u);
}

TEST_F(AnalyticsSinkTest, AnAbsentCollectorNeverHoldsMoreThanTheBoundedQueue) {
  CurlWebClient web;
  JsonLinesAnalyticsSink sink(folder / JsonLinesAnalyticsSink::k_file_name, log);
  sink.set_collector("http://127.0.0.1:" + std::to_string(test::closed_port()) + "/collect", &web);
  // No poll runs in this loop, so the queue only fills: of three times its limit, one part stays
  // queued and two are dropped.
  for (size_t i = 0; i < 3 * JsonLinesAnalyticsSink::k_max_queued; ++i) sink.custom_event("e", {});
  EXPECT_EQ(sink.queued(), JsonLinesAnalyticsSink::k_max_queued);
  EXPECT_EQ(sink.dropped(), 2 * JsonLinesAnalyticsSink::k_max_queued);
  // Every event is still kept in the file.
  EXPECT_EQ(lines().size(), 3 * JsonLinesAnalyticsSink::k_max_queued);
}

}  // namespace
}  // namespace ih
