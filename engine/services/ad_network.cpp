/*
 * Holds metadata for any ad network and implements the backend without one: show() only queues a
 * placement, and poll() later reports it failed, so no callback runs inside show().
 */
#include "engine/services/ad_network.h"

#include <cmath>

namespace ih {

int AdOnScreen::seconds_left() const {
  const double left = length - elapsed;
  // Subtracting 1e-9 absorbs rounding noise: 5.0000000001 seconds left gives 5, not 6, while 4.2
  // still gives 5.
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

void AdNetwork::set_metadata(const std::string& category, const std::string& key, const std::string& value) {
  metadata_[{category, key}] = value;
}

std::string AdNetwork::metadata(const std::string& category, const std::string& key) const {
  auto it = metadata_.find({category, key});
  return it == metadata_.end() ? std::string() : it->second;
}

void NoAdNetwork::initialize(const std::string& game_id, bool test_mode) {
  initialized_ = true;
  test_mode_ = test_mode;
  log_.write(LogLevel::Info, "ads: no ad network on this build (game id \"" + game_id + "\")");
}

void NoAdNetwork::poll() {
  // A listener may show again from its callback: that show waits for the next poll.
  const std::vector<std::string> due = std::move(failed_shows_);
  failed_shows_.clear();
  for (const std::string& placement : due) {
    // Fetched again for each placement, because a callback may destroy the listener; later
    // failures then go unreported.
    if (AdNetworkListener* l = listener()) l->on_ad_finish(placement, AdShowResult::Failed);
  }
}

}  // namespace ih
