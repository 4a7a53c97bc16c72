#pragma once
// Helpers for the preference store tests: a temporary folder per test, a file made read-only
// for a while, and a captured log.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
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

/// Makes a file refuse writes for the guard's lifetime, also to root, whom permissions do not
/// stop: read-only mode, and the immutable flag where the file system and the rights allow it.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read, ec);
    if (writable()) immutable_ = set_immutable(true);
  }
  ~ReadOnlyFile() {
    if (immutable_) set_immutable(false);
    std::error_code ec;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_write |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read, ec);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  /// False when this machine lets the test write the file anyway (the caller skips).
  bool holds() const { return !writable(); }

 private:
  bool writable() const {
    const int fd = ::open(file_.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  }
  bool set_immutable(bool on) const {
    const int fd = ::open(file_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }

  std::filesystem::path file_;
  bool immutable_ = false;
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
