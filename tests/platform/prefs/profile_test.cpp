#include "platform/prefs/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/platform/prefs/prefs_test_support.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

/// Sets (or unsets, for null) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Profile, DefaultFolderFollowsOverrideThenXdgThenHome) {
  struct Case {
    const char* override_dir;
    const char* xdg;
    const char* home;
    fs::path expected;  // empty: the current folder's ironhollow-profile
  };
  const Case cases[] = {
      {"/games/mine", "/xdg", "/home/p", "/games/mine"},
      {nullptr, "/xdg", "/home/p", "/xdg/ironhollow"},
      {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/ironhollow"},
      {nullptr, "", "/home/p", "/home/p/.local/share/ironhollow"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/ironhollow"},
      {nullptr, nullptr, "", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    std::optional<fs::path> override_dir;
    if (c.override_dir) override_dir = c.override_dir;
    const fs::path expected = c.expected.empty() ? fs::current_path() / "ironhollow-profile"
                                                 : c.expected;
    EXPECT_EQ(default_profile_dir(override_dir), expected)
        << "override " << (c.override_dir ? c.override_dir : "-") << ", XDG_DATA_HOME "
        << (c.xdg ? c.xdg : "unset") << ", HOME " << (c.home ? c.home : "unset");
  }
}

TEST(Profile, PrepareCreatesTheFolderAndLeavesNoProbeBehind) {
  test::TempDir dir;
  const fs::path profile = dir / "a" / "b" / "ironhollow";
  EXPECT_EQ(prepare_profile_dir(profile), "");
  EXPECT_TRUE(fs::is_directory(profile));
  EXPECT_TRUE(fs::is_empty(profile));

  std::ofstream(profile / "prefs.sqlite3") << "keep me";
  EXPECT_EQ(prepare_profile_dir(profile), "") << "an existing folder is fine";
  EXPECT_EQ(std::vector<std::string>{"prefs.sqlite3"},
            [&] {
              std::vector<std::string> names;
              for (const auto& e : fs::directory_iterator(profile)) {
                names.push_back(e.path().filename().string());
              }
              return names;
            }());
}

TEST(Profile, AFolderThatCannotBeUsedGivesAMessage) {
  test::TempDir dir;
  std::ofstream(dir / "file") << "x";
  // Creation fails even for root when a path runs through a regular file.
  for (const fs::path& profile : {dir / "file" / "profile", dir / "file"}) {
    const std::string message = prepare_profile_dir(profile);
    const std::string prefix = "cannot use profile folder " + profile.string() + ": ";
    EXPECT_TRUE(message.starts_with(prefix)) << message;
    EXPECT_GT(message.size(), prefix.size()) << "no reason given";
  }
  EXPECT_EQ(prepare_profile_dir(""), "cannot use profile folder : no folder given");
}

TEST(Profile, AnExistingFolderWithoutWriteAccessGivesAMessage) {
  // Root writes through permission bits, so use a folder no one may create files in.
  test::TempDir dir;
  fs::path profile = dir / "locked";
  if (::geteuid() == 0) {
    profile = "/sys";
    if (!fs::is_directory(profile)) GTEST_SKIP() << "running as root and no /sys to try";
  } else {
    fs::create_directory(profile);
    fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const std::string message = prepare_profile_dir(profile);
  EXPECT_TRUE(message.starts_with("cannot use profile folder " + profile.string() + ": "))
      << message;
  if (::geteuid() != 0) fs::permissions(profile, fs::perms::owner_all);
}

}  // namespace
}  // namespace ih
