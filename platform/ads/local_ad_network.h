#pragma once
// LocalAdNetwork: the desktop's ad network. It reaches no server: its placements become ready
// a settable time after initialisation, a show puts a full-screen ad on the game's window (the
// game's ad card draws it from on_screen()) with a countdown, a skip for interstitials after a
// few seconds and a close at the end, and the listener hears finished, skipped or failed at a
// later poll. Without a window the ad is shown for zero frames and ends at the next poll. A
// policy makes the next shows end one way at once (or nothing be ready), for tests and scripts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_network.h"

namespace ih {

/// How the next shows end: the player decides (the card waits for him), or at once.
enum class AdPolicy { Player, Finish, Skip, Fail, Unready };

/// The policy's console word ("player", "finish", "skip", "fail", "unready") and back.
const char* ad_policy_name(AdPolicy policy);
std::optional<AdPolicy> ad_policy_from_name(const std::string& name);

struct LocalAdNetworkOptions {
  std::vector<std::string> interstitials;  ///< placement ids of skippable full-screen ads
  std::vector<std::string> rewarded;       ///< placement ids of rewarded videos (no skip)
  std::vector<std::string> banners;        ///< placement ids of bottom banners
  double load_delay = 2.0;                 ///< seconds from initialisation to ready
  double interstitial_length = 10.0;
  double rewarded_length = 15.0;
  double skip_after = 5.0;                 ///< an interstitial may be skipped from then on
  bool on_screen = true;                   ///< false: no window, every ad lasts zero frames
};

class LocalAdNetwork : public AdNetwork {
 public:
  /// `now` gives real seconds (the game may pause its own time while an ad is up).
  LocalAdNetwork(Log& log, std::function<double()> now, LocalAdNetworkOptions options);

  void initialize(const std::string& game_id, bool test_mode) override;
  bool is_ready(const std::string& placement) const override;
  void show(const std::string& placement) override;
  void show_banner(const std::string& placement) override;
  void hide_banner() override;
  const AdOnScreen* on_screen() const override { return showing_ ? &*showing_ : nullptr; }
  std::string banner_on_screen() const override { return banner_; }
  void skip_on_screen() override;
  void close_on_screen() override;
  void poll() override;

  void set_policy(AdPolicy policy) { policy_ = policy; }
  AdPolicy policy() const { return policy_; }
  void set_load_delay(double seconds) { options_.load_delay = seconds; }
  /// With no window every ad is drawn for zero frames (the app falls back to headless).
  void set_on_screen(bool on_screen) { options_.on_screen = on_screen; }
  bool initialized() const { return initialized_at_.has_value(); }
  bool test_mode() const { return test_mode_; }

 private:
  enum class Kind { Unknown, Interstitial, Rewarded, Banner };
  /// One listener call waiting for the next poll.
  struct Pending {
    enum class Type { Ready, Error, Start, Finish } type;
    std::string text;
    AdShowResult result = AdShowResult::Failed;
  };
  Kind kind_of(const std::string& placement) const;
  bool loaded() const;
  void end_showing(AdShowResult result);

  Log& log_;
  std::function<double()> now_;
  LocalAdNetworkOptions options_;
  AdPolicy policy_ = AdPolicy::Player;
  std::optional<double> initialized_at_;
  bool test_mode_ = false;
  bool announced_ready_ = false;
  std::optional<AdOnScreen> showing_;
  double showing_since_ = 0;
  uint64_t shows_ = 0;
  std::string banner_;
  std::vector<Pending> pending_;
};

}  // namespace ih
