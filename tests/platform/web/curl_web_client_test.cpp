// The game's web requests over real HTTP against a loopback server: texts, pictures, errors,
// refused addresses, redirects, and hostile servers whose every request must end within the
// client's limits without ever finishing outside poll().
#include "platform/web/curl_web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/platform/web/loopback_server.h"
#include "tests/platform/web/short_web_limits.h"

namespace ih {
namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path source(const std::string& path) { return std::filesystem::path(IRONHOLLOW_SOURCE_DIR) / path; }

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

/// Polls until the request is done or `limit` has passed; returns the time it took.
double wait_for(CurlWebClient& client, const WebRequest& request, double limit_seconds = 10) {
  const Clock::time_point begin = Clock::now();
  while (!request.is_done() && Clock::now() - begin < std::chrono::duration<double>(limit_seconds)) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::chrono::duration<double>(Clock::now() - begin).count();
}

class CurlWebClientTest : public ::testing::Test {
 protected:
  test::LoopbackServer server{source("tools/house_ads_sample")};
  CurlWebClient client{test::short_web_limits()};
};

TEST_F(CurlWebClientTest, FetchesTextsAndPicturesAndReportsServerErrors) {
  auto text = client.get(server.url("/country.json"), WebRequest::Kind::Text);
  auto jpeg = client.get(server.url("/inst/3.jpg"), WebRequest::Kind::Picture);
  auto missing = client.get(server.url("/inst/99.jpg"), WebRequest::Kind::Picture);
  wait_for(client, *text);
  wait_for(client, *jpeg);
  wait_for(client, *missing);

  EXPECT_TRUE(text->succeeded()) << text->error();
  EXPECT_EQ(text->status(), 200);
  EXPECT_EQ(text->body(), file_bytes(source("tools/house_ads_sample/country.json")));

  ASSERT_TRUE(jpeg->succeeded()) << jpeg->error();
  ASSERT_TRUE(jpeg->picture());
  EXPECT_EQ(jpeg->picture()->width, 1280);
  EXPECT_EQ(jpeg->picture()->height, 720);
  EXPECT_EQ(jpeg->picture()->pixels.size(), 1280u * 720u * 4u);

  EXPECT_TRUE(missing->is_http_error());
  EXPECT_FALSE(missing->is_network_error());
  EXPECT_EQ(missing->status(), 404);
  EXPECT_FALSE(missing->picture());
}

TEST_F(CurlWebClientTest, AResultArrivesOnlyInPoll) {
  auto request = client.get(server.url("/country.json"), WebRequest::Kind::Text);
  EXPECT_FALSE(request->is_done());
  // The transfer itself is over long before this, but it is handed over by poll() alone,
  // on the thread that calls it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(request->is_done());
  client.poll();
  EXPECT_TRUE(request->succeeded());
}

TEST_F(CurlWebClientTest, RefusesAddressesThatAreNotPlainHttp) {
  for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http:///nohost",
                                "javascript:alert(1)", "http://127.0.0.1/a b", ""}) {
    SCOPED_TRACE(url);
    auto request = client.get(url, WebRequest::Kind::Text);
    EXPECT_FALSE(request->is_done());
    client.poll();
    ASSERT_TRUE(request->is_done());
    EXPECT_TRUE(request->is_network_error());
    EXPECT_TRUE(request->body().empty());
  }
}

TEST_F(CurlWebClientTest, FollowsThreeRedirectsAndNoMore) {
  auto three = client.get(server.url("/redirect/3"), WebRequest::Kind::Text);
  auto four = client.get(server.url("/redirect/4"), WebRequest::Kind::Text);
  // A redirect may not leave http and https either.
  auto to_file = client.get(server.url("/redirect_to?url=file:///etc/passwd"), WebRequest::Kind::Text);
  wait_for(client, *three);
  wait_for(client, *four);
  wait_for(client, *to_file);
  EXPECT_TRUE(three->succeeded()) << three->error();
  EXPECT_EQ(three->body(), "arrived");
  EXPECT_TRUE(four->is_network_error());
  EXPECT_TRUE(to_file->is_network_error());
  EXPECT_TRUE(to_file->body().empty());
}

TEST_F(CurlWebClientTest, ARefusedConnectionIsANetworkError) {
  auto request = client.get("http://127.0.0.1:" + std::to_string(test::closed_port()) + "/x", WebRequest::Kind::Text);
  wait_for(client, *request);
  EXPECT_TRUE(request->is_network_error());
  EXPECT_FALSE(request->error().empty());
}

TEST_F(CurlWebClientTest, EveryHostileRequestEndsWithinItsLimits) {
  test::SilentServer silent;
  const WebLimits limits = test::short_web_limits();
  // The slowest way to end is the total timeout; a little slack covers the polling.
  const double bound = limits.total_timeout_ms / 1000.0 + 1.5;
  struct Case {
    const char* what;
    std::string url;
    WebRequest::Kind kind;
    bool answered;  // the server sent a whole answer (that is no usable picture)
  };
  const Case cases[] = {
      {"accepts and never answers", silent.url("/inst/1.jpg"), WebRequest::Kind::Picture, false},
      {"one byte a second", server.url("/hostile/trickle"), WebRequest::Kind::Text, false},
      {"100 MB with its length", server.url("/hostile/huge"), WebRequest::Kind::Text, false},
      {"100 MB in chunks", server.url("/hostile/huge_chunks"), WebRequest::Kind::Picture, false},
      {"garbage for a picture", server.url("/hostile/garbage.jpg"), WebRequest::Kind::Picture, true},
      {"a picture claiming 60000 x 60000", server.url("/hostile/bomb.png"), WebRequest::Kind::Picture, true},
      {"a text asked for as a picture", server.url("/country.json"), WebRequest::Kind::Picture, true},
  };
  std::vector<std::shared_ptr<const WebRequest>> requests;
  const Clock::time_point begin = Clock::now();
  for (const Case& c : cases) requests.push_back(client.get(c.url, c.kind));
  // All run at once: a stuck one holds up none of the others.
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    wait_for(client, *requests[i], bound + 5);
    const double took = std::chrono::duration<double>(Clock::now() - begin).count();
    ASSERT_TRUE(requests[i]->is_done());
    EXPECT_LT(took, bound);
    EXPECT_FALSE(requests[i]->succeeded());
    EXPECT_FALSE(requests[i]->picture());
    EXPECT_FALSE(requests[i]->error().empty());
    EXPECT_EQ(requests[i]->is_network_error(), !cases[i].answered) << requests[i]->error();
    EXPECT_LE(requests[i]->body().size(), limits.max_picture_bytes);
  }
}

TEST(CurlWebClientShutdown, ClosingWithTransfersInFlightDoesNotWait) {
  test::SilentServer silent;
  std::shared_ptr<const WebRequest> request;
  const Clock::time_point begin = Clock::now();
  {
    CurlWebClient client;  // the game's own limits: 20 s before the silent server is given up
    request = client.get(silent.url("/never"), WebRequest::Kind::Text);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - begin).count(), 2.0);
  EXPECT_FALSE(request->is_done());
}

}  // namespace
}  // namespace ih
