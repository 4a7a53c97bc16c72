#pragma once
// A house-ads server for game tests: a fixture folder in a temporary directory, served by a
// loopback HTTP server, and an engine set up from the shipped data whose web requests go over
// real HTTP to it. Interstitial picture N of the fixture is a distinct picture file, so a
// test can tell which picture landed in which slot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/data/game_catalogs.h"
#include "platform/web/curl_web_client.h"
#include "platform/web/picture_decoder.h"
#include "tests/game_setup.h"
#include "tests/platform/web/loopback_server.h"

namespace ih::test {

inline std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class HouseAdsServerTest : public ::testing::Test {
 protected:
  HouseAdsServerTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("ih_house_ads_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~HouseAdsServerTest() override {
    engine_.reset();
    server_.reset();
    std::filesystem::remove_all(root_);
  }

  /// Eight distinct pictures the fixture serves as interstitials 1 to 8.
  static std::filesystem::path picture_file(int n) {
    const std::filesystem::path folder = std::filesystem::path(IRONHOLLOW_SOURCE_DIR) / "data/house_ads";
    return n <= 5 ? folder / ("inst_" + std::to_string(n - 1) + ".png") : folder / ("icon_" + std::to_string(n - 5) + ".png");
  }

  void write(const std::string& path, const std::string& text) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << text;
  }
  void copy_picture(const std::string& path, const std::filesystem::path& from) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::filesystem::copy_file(from, root_ / path, std::filesystem::copy_options::overwrite_existing);
  }
  /// Interstitials 1..8 and a list of their links "market://details?id=game.N".
  void write_interstitials(int entries = 8) const {
    std::string list;
    for (int n = 1; n <= 8; ++n) copy_picture("inst/" + std::to_string(n) + ".jpg", picture_file(n));
    for (int n = 1; n <= entries; ++n) list += "market://details?id=game." + std::to_string(n) + (n % 3 ? ",\n" : ",");
    write("inst/inst_links.html", list);
  }
  static std::string link_of(int n) { return "market://details?id=game." + std::to_string(n); }

  /// The decoded picture of fixture picture `n`, to compare a slot with.
  static PictureRef expected_picture(int n) { return decode_picture(read_file(picture_file(n)), 4096).picture; }
  static bool same_picture(const PictureRef& a, const PictureRef& b) {
    return a && b && a->width == b->width && a->height == b->height && a->pixels == b->pixels;
  }

  /// Starts the server on the fixture (or on nothing: a refused port) and the engine.
  void start(bool server_up = true) {
    if (server_up) server_ = std::make_unique<LoopbackServer>(root_);
    engine_ = std::make_unique<Engine>(EngineOptions::quiet());
    ASSERT_TRUE(set_up_game(*engine_));
    engine_->set_web_client(std::make_unique<CurlWebClient>());
    HouseAdsSettings& settings = GameCatalogs::of(*engine_).house_ads;
    settings.use_one_server(server_up ? server_->url("/") : "http://127.0.0.1:" + std::to_string(closed_port()) + "/");
  }

  /// Seeds the engine so the data component's first draw picks interstitial `first`, then
  /// creates it on an object of its own.
  Get_Data_From_Server& create_data(int first) {
    for (uint32_t seed = 1;; ++seed) {
      RandomGenerator probe(seed);
      if (probe.range(1, 9) == first) {
        engine_->random().seed(seed);
        break;
      }
    }
    Object& ads = engine_->create_object("AdsObject");
    return ads.add_component<Get_Data_From_Server>();
  }

  /// Steps frames (with the network running meanwhile) until `done` or 10 s of wall time.
  bool run_until(const std::function<bool()>& done, double seconds = 10) {
    const auto begin = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - begin > std::chrono::duration<double>(seconds)) return false;
      engine_->step_frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  /// Steps `frames` frames, giving the network a little time each.
  void run_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_->step_frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  Engine& engine() { return *engine_; }
  LoopbackServer& server() { return *server_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<LoopbackServer> server_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace ih::test
