#include "platform/prefs/profile.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/inotify.h>
#include <sys/wait.h>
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

// A run killed while it checks the folder (the kill check found one) must not leave its test
// file behind: the check never gives it a name in the folder.
TEST(Profile, CheckingTheFolderNeverNamesAFileInIt) {
  test::TempDir dir;
  const fs::path profile = dir / "ironhollow";
  fs::create_directories(profile);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, profile.c_str(), IN_CREATE | IN_MOVED_TO), 0);
  EXPECT_EQ(prepare_profile_dir(profile), "");
  alignas(inotify_event) char events[4096];
  const ssize_t n = read(watch, events, sizeof events);
  close(watch);
  EXPECT_LE(n, 0) << "a file was created in the profile: "
                  << (n > 0 ? reinterpret_cast<const inotify_event*>(events)->name : "");
  EXPECT_TRUE(fs::is_empty(profile));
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

/// What prepare_profile_dir says about `dir` when an unprivileged user asks: root itself
/// writes through permission bits, so as root the call runs in a child process that has given
/// up root for the "nobody" account. No value: root could not give it up here.
std::optional<std::string> prepare_without_privileges(const fs::path& dir) {
  if (::geteuid() != 0) return prepare_profile_dir(dir);
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    constexpr uid_t k_nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(k_nobody) != 0 || ::setuid(k_nobody) != 0) ::_exit(77);
    const std::string message = prepare_profile_dir(dir);
    const bool sent = ::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "the unprivileged child did not run";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the unprivileged child failed";
  return message;
}

TEST(Profile, AnExistingFolderWithoutWriteAccessGivesAMessage) {
  test::TempDir dir;
  const fs::path profile = dir / "locked";
  fs::create_directory(profile);
  // Others may pass through the temporary folder and list the locked one, but not write in it.
  fs::permissions(dir.path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::optional<std::string> message = prepare_without_privileges(profile);
  fs::permissions(profile, fs::perms::owner_all, fs::perm_options::add);
  if (!message) GTEST_SKIP() << "running as root, and root cannot give up its rights for a user here";
  const std::string prefix = "cannot use profile folder " + profile.string() + ": ";
  EXPECT_TRUE(message->starts_with(prefix)) << *message;
  EXPECT_GT(message->size(), prefix.size()) << "no reason given";
  EXPECT_TRUE(fs::is_empty(profile)) << "no probe left behind";
}

}  // namespace
}  // namespace ih
