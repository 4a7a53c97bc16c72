/*
 * Simulates full-screen ads and banners against a clock, and calls the listener only from poll().
 * show(), skip_on_screen() and close_on_screen() queue their reports in pending_, and poll()
 * delivers them in that order. An ad that waits for the player lives in showing_, which makes
 * is_ready() false until the ad is skipped or closed. Nothing loads before initialize() has
 * stamped the clock.
 */
#include "platform/ads/local_ad_network.h"

#include <algorithm>
#include <utility>

namespace ih {

namespace {

// Both name lookups read this table, so a new policy needs a row here; without one its name comes
// out as "player" and its word is not recognised.
constexpr std::pair<AdPolicy, const char*> k_policy_names[] = {
    {AdPolicy::Player, "player"}, {AdPolicy::Finish, "finish"}, {AdPolicy::Skip, "skip"},
    {AdPolicy::Fail, "fail"},     {AdPolicy::Unready, "unready"},
};

bool listed(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const char* ad_policy_name(AdPolicy policy) {
  for (const auto& [p, name] : k_policy_names) {
    if (p == policy) return name;
  }
  return "player";
}

std::optional<AdPolicy> ad_policy_from_name(const std::string& name) {
  for (const auto& [p, word] : k_policy_names) {
    if (name == word) return p;
  }
  return std::nullopt;
}

LocalAdNetwork::LocalAdNetwork(Log& log, std::function<double()> now, LocalAdNetworkOptions options)
    : log_(log), now_(std::move(now)), options_(std::move(options)) {}

void LocalAdNetwork::initialize(const std::string& game_id, bool test_mode) {
  // A repeated call changes nothing: the load delay keeps running from the first one.
  if (initialized_at_) return;
  initialized_at_ = now_();
  test_mode_ = test_mode;
  log_.write(LogLevel::Info, "ads: local ad network started (game id \"" + game_id + "\"" +
                                 (test_mode ? ", test mode" : "") + ")");
}

// The lists are searched in this order, so an id found in two of them takes the first kind.
LocalAdNetwork::Kind LocalAdNetwork::kind_of(const std::string& placement) const {
  if (listed(options_.interstitials, placement)) return Kind::Interstitial;
  if (listed(options_.rewarded, placement)) return Kind::Rewarded;
  if (listed(options_.banners, placement)) return Kind::Banner;
  return Kind::Unknown;
}

bool LocalAdNetwork::loaded() const {
  // Worked out afresh at each call: initialised at 10.0 with a delay of 2.0, this turns true at
  // 12.0, and a switch to Unready takes it back.
  return initialized_at_ && policy_ != AdPolicy::Unready && now_() - *initialized_at_ >= options_.load_delay;
}

bool LocalAdNetwork::is_ready(const std::string& placement) const {
  const Kind kind = kind_of(placement);
  return loaded() && !showing_ && (kind == Kind::Interstitial || kind == Kind::Rewarded);
}

void LocalAdNetwork::show(const std::string& placement) {
  const Kind kind = kind_of(placement);
  if (kind != Kind::Interstitial && kind != Kind::Rewarded) {
    pending_.push_back({Pending::Type::Error, "no full-screen placement \"" + placement + "\""});
    // The error alone would leave a caller waiting for the show's end, so a failed finish follows
    // it. Banner ids land here too.
    pending_.push_back({Pending::Type::Finish, placement, AdShowResult::Failed});
    return;
  }
  if (!is_ready(placement)) {
    // No start is reported for a refused show, and an ad already up stays as it is.
    pending_.push_back({Pending::Type::Finish, placement, AdShowResult::Failed});
    return;
  }
  ++shows_;
  pending_.push_back({Pending::Type::Start, placement});
  const bool player_decides = policy_ == AdPolicy::Player && options_.on_screen;
  if (!player_decides) {
    // Ended at once: a policy's answer, or a finished ad drawn for zero frames.
    AdShowResult result = AdShowResult::Finished;
    if (policy_ == AdPolicy::Skip) result = AdShowResult::Skipped;
    if (policy_ == AdPolicy::Fail) result = AdShowResult::Failed;
    pending_.push_back({Pending::Type::Finish, placement, result});
    return;
  }
  AdOnScreen ad;
  ad.placement = placement;
  ad.rewarded = kind == Kind::Rewarded;
  ad.personalised = metadata("gdpr", "consent") == "true";
  ad.length = ad.rewarded ? options_.rewarded_length : options_.interstitial_length;
  ad.skip_after = options_.skip_after;
  // The count rises with each accepted show, so two ads of the same placement still differ in
  // serial.
  ad.serial = shows_;
  showing_ = ad;
  showing_since_ = now_();
}

void LocalAdNetwork::show_banner(const std::string& placement) {
  // A request made too early is dropped, not remembered: the caller has to ask again once loaded.
  if (!loaded() || kind_of(placement) != Kind::Banner) return;
  banner_ = placement;
}

void LocalAdNetwork::hide_banner() { banner_.clear(); }

void LocalAdNetwork::end_showing(AdShowResult result) {
  // Needs an ad in showing_, which both callers check; its placement is copied out before the
  // reset destroys it.
  pending_.push_back({Pending::Type::Finish, showing_->placement, result});
  showing_.reset();
}

void LocalAdNetwork::skip_on_screen() {
  if (showing_ && showing_->can_skip()) end_showing(AdShowResult::Skipped);
}

void LocalAdNetwork::close_on_screen() {
  if (showing_ && showing_->ended()) end_showing(AdShowResult::Finished);
}

void LocalAdNetwork::poll() {
  // Elapsed time moves only here, so between polls the ad's age stands still.
  if (showing_) showing_->elapsed = now_() - showing_since_;
  if (!announced_ready_ && loaded()) {
    // Ready is announced once in the network's life, even if the policy later goes to Unready and
    // back.
    announced_ready_ = true;
    for (const auto* ids : {&options_.interstitials, &options_.rewarded}) {
      for (const std::string& id : *ids) pending_.push_back({Pending::Type::Ready, id});
    }
  }
  // A listener may show again from its callback: that show's calls wait for the next poll.
  const std::vector<Pending> due = std::move(pending_);
  // A moved-from vector has unspecified contents; clearing it makes sure no call is delivered
  // twice.
  pending_.clear();
  AdNetworkListener* l = listener();
  // Without a listener the due calls are discarded, not kept for one set later.
  if (!l) return;
  for (const Pending& p : due) {
    switch (p.type) {
      case Pending::Type::Ready: l->on_ad_ready(p.text); break;
      case Pending::Type::Error: l->on_ad_error(p.text); break;
      case Pending::Type::Start: l->on_ad_start(p.text); break;
      case Pending::Type::Finish: l->on_ad_finish(p.text, p.result); break;
    }
  }
}

}  // namespace ih
