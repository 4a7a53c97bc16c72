#include "platform/prefs/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace ih {

namespace fs = std::filesystem;

namespace {

std::string_view env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string refuse(const fs::path& dir, const std::string& reason) {
  return "cannot use profile folder " + dir.string() + ": " + reason;
}

}  // namespace

fs::path default_profile_dir(const std::optional<fs::path>& override_dir) {
  if (override_dir && !override_dir->empty()) return *override_dir;
  // The base directory rules ignore a relative XDG_DATA_HOME.
  const fs::path xdg(env("XDG_DATA_HOME"));
  if (xdg.is_absolute()) return xdg / "ironhollow";
  const std::string_view home = env("HOME");
  if (!home.empty()) return fs::path(home) / ".local" / "share" / "ironhollow";
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return (ec ? fs::path(".") : here) / "ironhollow-profile";
}

std::string prepare_profile_dir(const fs::path& dir) {
  if (dir.empty()) return refuse(dir, "no folder given");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return refuse(dir, ec.message());
  if (!fs::is_directory(dir, ec)) return refuse(dir, ec ? ec.message() : "not a folder");

  // Permissions bits lie (root, ACLs, read-only mounts): only writing a file tells. The test
  // file has no name where the system allows it, so a run killed meanwhile leaves nothing.
  fs::path probe;
  int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    probe = dir / (".write-probe-" + std::to_string(::getpid()));
    fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  if (fd < 0) return refuse(dir, std::generic_category().message(errno));
  const char byte = 0;
  const bool wrote = ::write(fd, &byte, 1) == 1;
  const int write_errno = errno;
  ::close(fd);
  if (!probe.empty()) fs::remove(probe, ec);
  if (!wrote) return refuse(dir, std::generic_category().message(write_errno));
  return "";
}

}  // namespace ih
