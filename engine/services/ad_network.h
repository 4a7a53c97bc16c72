#pragma once
// The ad network SDK: initialise with a game id, a listener, readiness and show per placement
// id, a banner, consent metadata. A desktop or phone backend implements it; without one the
// engine uses NoAdNetwork. A network that draws its ads inside the game's own window (the
// desktop's local network) tells what is on screen through on_screen() and banner_on_screen(),
// and the game's ad card draws it and hands the player's skip or close back.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/services/platform_service.h"

namespace ih {

/// How a shown ad ended.
enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// The full-screen ad a network shows in the game's window now, for the game to draw.
struct AdOnScreen {
  std::string placement;
  bool rewarded = false;       ///< a video watched for a reward: it cannot be skipped
  bool personalised = false;   ///< the player consented to personalised ads
  double elapsed = 0;          ///< seconds shown so far (real time: the game may be paused)
  double length = 0;           ///< seconds until it has run to its end
  double skip_after = 0;       ///< seconds after which an interstitial may be skipped
  uint64_t serial = 0;         ///< counts the shows, so a drawer tells one ad from the next

  bool ended() const { return elapsed >= length; }
  bool can_skip() const { return !rewarded && !ended() && elapsed >= skip_after; }
  /// Whole seconds left, rounded up.
  int seconds_left() const;
};

/// What the network tells the game. Calls arrive during the engine's service poll, never
/// inside the call that caused them.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void on_ad_ready(const std::string& placement) = 0;
  virtual void on_ad_error(const std::string& message) = 0;
  virtual void on_ad_start(const std::string& placement) = 0;
  virtual void on_ad_finish(const std::string& placement, AdShowResult result) = 0;
};

class AdNetwork : public PlatformService {
 public:
  /// Starts the network; readiness and shows work once it has loaded ads.
  virtual void initialize(const std::string& game_id, bool test_mode) = 0;
  /// True only when a show of the placement can start now.
  virtual bool is_ready(const std::string& placement) const = 0;
  /// Starts the ad and returns before it ends; the listener hears the end later.
  virtual void show(const std::string& placement) = 0;

  /// Shows the banner of `placement` at the bottom edge (replacing any other); hide_banner
  /// takes it away. A network without banners ignores both.
  virtual void show_banner(const std::string& placement) { (void)placement; }
  virtual void hide_banner() {}

  /// The full-screen ad on screen now, null when none (or when the network draws elsewhere).
  virtual const AdOnScreen* on_screen() const { return nullptr; }
  /// The banner placement shown now, empty when none.
  virtual std::string banner_on_screen() const { return {}; }
  /// The player skips the ad on screen: ends it as skipped when it may be skipped yet.
  virtual void skip_on_screen() {}
  /// The player closes the ad on screen: ends it as finished once it has run to its end.
  virtual void close_on_screen() {}

  /// Registers the one listener (a component, say); it is forgotten once its owner is
  /// destroyed, so a network never calls a dead listener.
  template <class T>
  void set_listener(T& listener) {
    listener_ = &static_cast<AdNetworkListener&>(listener);
    listener_lifetime_ = listener.lifetime_token();
  }

  /// Records one metadata entry for the network ("gdpr", "consent", "true").
  void set_metadata(const std::string& category, const std::string& key, const std::string& value);
  /// The value recorded for category/key, empty when none was.
  std::string metadata(const std::string& category, const std::string& key) const;

 protected:
  /// The registered listener while it lives, else null.
  AdNetworkListener* listener() const { return listener_lifetime_.expired() ? nullptr : listener_; }

 private:
  AdNetworkListener* listener_ = nullptr;
  std::weak_ptr<const void> listener_lifetime_;
  std::map<std::pair<std::string, std::string>, std::string> metadata_;
};

/// No ad network at all: nothing is ever ready, and every show is reported failed at the
/// next poll.
class NoAdNetwork : public AdNetwork {
 public:
  explicit NoAdNetwork(Log& log) : log_(log) {}
  void initialize(const std::string& game_id, bool test_mode) override;
  bool is_ready(const std::string&) const override { return false; }
  void show(const std::string& placement) override { failed_shows_.push_back(placement); }
  void poll() override;

  bool initialized() const { return initialized_; }
  bool test_mode() const { return test_mode_; }

 private:
  Log& log_;
  bool initialized_ = false;
  bool test_mode_ = false;
  std::vector<std::string> failed_shows_;
};

}  // namespace ih
