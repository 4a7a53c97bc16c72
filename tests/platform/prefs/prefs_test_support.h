#pragma once
// Helpers for the preference store tests: a temporary folder per test and a captured log.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/engine.h"

namespace ih::test {

/// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ih-prefs-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  /// Names of the folder's entries, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

/// An engine whose only job is to keep what Log::warning/error said, quietly.
class LogCapture {
 public:
  LogCapture() : engine_(options()) {}
  const Log& log() { return engine_.log(); }
  /// Every kept warning and error, one per line, for failure messages.
  std::string problems() {
    std::string text;
    for (const auto& line : engine_.log().lines()) {
      if (line.level != LogLevel::Info) text += line.text + "\n";
    }
    return text;
  }

 private:
  static EngineOptions options() {
    return EngineOptions::quiet();
  }
  Engine engine_;
};

}  // namespace ih::test
