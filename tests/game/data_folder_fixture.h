/*
 * Derived tests put their input in place with write() and load it from dir(); SetUp makes the
 * folder before the engine, and TearDown destroys the engine before it removes the files, so the
 * engine never outlives its data.
 */
#pragma once
// A temporary "data" folder per test (so loader errors read "data/x.json: ...") and a quiet
// engine whose log the loaders write to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"

namespace ih::test {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together keep tests that run at the same time apart.
    root_ = std::filesystem::temp_directory_path() /
            ("ih_data_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
             info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(dir());
    EngineOptions options;
    options.echo_log = false;
    engine_ = std::make_unique<Engine>(std::move(options));
  }
  void TearDown() override {
    engine_.reset();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path dir() const { return root_ / "data"; }
  void write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so a loader can read the whole file
    // at once.
    std::ofstream(dir() / name, std::ios::binary | std::ios::trunc) << text;
  }
  Engine& engine() { return *engine_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace ih::test
