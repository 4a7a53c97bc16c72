/*
 * Decides which addresses the game may open, gives the UTC date and forwards the static
 * Application calls to the current engine's AppServices. An address must pass is_openable_url
 * before open_url records it and hands it to the opener, or logs it when none is set. The
 * Application functions hold no state and look the engine up on every call.
 */
#include "engine/services/application.h"

#include <cctype>
#include <ctime>

#include "engine/engine.h"
#include "engine/log/log.h"

namespace ih {

namespace {
bool starts_with(std::string_view s, std::string_view prefix) {
  // substr stops at the end of s, so a string shorter than the prefix just compares unequal.
  return s.substr(0, prefix.size()) == prefix;
}

// Letters, digits and the characters of a plain address; no spaces, quotes or controls.
bool safe_address_chars(std::string_view s) {
  // Bytes are read as unsigned because passing a negative char to isalnum is undefined.
  for (unsigned char c : s) {
    if (std::isalnum(c)) continue;
    if (std::string_view("-._~:/?#[]@!&'()*+,;=%").find(static_cast<char>(c)) ==
        std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool package_id(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (!std::isalnum(c) && c != '.' && c != '_') return false;
  }
  return true;
}
}  // namespace

bool is_openable_url(std::string_view url) {
  if (url.empty() || url.size() > 2048 || !safe_address_chars(url)) return false;
  if (starts_with(url, "http://") || starts_with(url, "https://")) {
    const std::string_view rest = url.substr(url.find("//") + 2);
    return !rest.empty() && rest[0] != '/';
  }
  if (starts_with(url, "market://details?id=")) return package_id(url.substr(20));
  if (starts_with(url, "market://search?q=pub:")) return !url.substr(22).empty();
  if (starts_with(url, "market://")) return url.size() > 9;
  if (starts_with(url, "itms-apps://")) return url.size() > 12;
  return false;
}

std::string AppServices::utc_date() const {
  if (utc_date_override) return *utc_date_override;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (now == static_cast<std::time_t>(-1) || !gmtime_r(&now, &utc)) return {};
  char text[16];
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &utc) == 0) return {};
  return text;
}

bool AppServices::open_url(const std::string& url) {
  if (!is_openable_url(url)) {
    std::string shown = url.substr(0, 200);
    for (char& c : shown) {
      if (!std::isprint(static_cast<unsigned char>(c))) c = '?';  // keep the log line one line
    }
    Log::warning("refused to open the address \"" + shown + "\"");
    return false;
  }
  // Recorded with or without an opener, so a true result means the address was accepted, not that
  // anything displayed it.
  opened_.push_back(url);
  if (opener_) {
    opener_(url);
  } else {
    Log::info("open url: " + url);
  }
  return true;
}

void Application::quit() { services().quit(); }
void Application::open_url(const std::string& url) { services().open_url(url); }
AppServices& Application::services() { return Engine::current().app(); }
NetworkReachability Application::internet_reachability() {
  return services().internet_reachability;
}
bool Application::is_development_build() { return services().is_development_build; }
RuntimePlatform Application::platform() { return services().platform; }
const std::string& Application::identifier() { return services().identifier; }

}  // namespace ih
