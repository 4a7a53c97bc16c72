#pragma once
// Application services: quitting, web addresses, frame rate, background running, screen
// sleep and orientation, vibration, reachability, identity of the build and platform.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ih {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer };
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

inline constexpr int k_sleep_never = -1;
inline constexpr int k_sleep_system_setting = -2;

/// True for addresses buttons may open: http(s), market:// and itms-apps:// with sane
/// characters, and market package ids of letters, digits, '.' and '_'.
bool is_openable_url(std::string_view url);

/// The quality levels a player can pick and what each asks of the renderer; the chosen
/// index is AppServices::quality_level.
struct QualitySettings {
  std::vector<std::string> names{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  /// Multisample count per level (0 = off), parallel to names.
  std::vector<int> msaa_samples{0, 0, 0, 2, 4, 8};
  /// Frames per vertical blank to wait (0 = no vsync).
  int vsync_count = 1;

  int level_count() const { return static_cast<int>(names.size()); }
  /// A level index brought into range (0 when there are no levels).
  int clamp_level(int level) const {
    return level < 0 || names.empty() ? 0 : (level >= level_count() ? level_count() - 1 : level);
  }
  int msaa_at(int level) const {
    const int i = clamp_level(level);
    return i < static_cast<int>(msaa_samples.size()) ? msaa_samples[static_cast<size_t>(i)] : 0;
  }
};

class AppServices {
 public:
  /// Who actually opens an accepted address (the desktop's opener; the headless one logs).
  using UrlOpener = std::function<void(const std::string&)>;

  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  /// Opens a checked address; a refused one is logged and ignored. Returns whether opened.
  bool open_url(const std::string& url);
  void set_url_opener(UrlOpener opener) { opener_ = std::move(opener); }
  const std::vector<std::string>& opened_urls() const { return opened_; }

  int target_frame_rate = -1;
  bool run_in_background = false;
  int sleep_timeout = k_sleep_system_setting;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  NetworkReachability internet_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string identifier = "com.ironhollow.front";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool is_development_build = false;
  int quality_level = 2;
  QualitySettings quality;
  /// Frames the renderer may queue ahead of the display.
  int max_queued_frames = 2;
  /// Multisample setting chosen by the game (AppCoreControl); -1 leaves it to the level.
  int msaa_override = -1;
  /// The multisample setting the renderer should use now.
  int msaa_samples() const {
    return msaa_override >= 0 ? msaa_override : quality.msaa_at(quality_level);
  }

  void vibrate() { ++vibrations_; }
  int vibrations() const { return vibrations_; }

 private:
  bool quit_requested_ = false;
  UrlOpener opener_;
  std::vector<std::string> opened_;
  int vibrations_ = 0;
};

/// Façade over the current engine's services.
struct Application {
  static void quit();
  static void open_url(const std::string& url);
  static AppServices& services();
  static NetworkReachability internet_reachability();
  static bool is_development_build();
  static RuntimePlatform platform();
  static const std::string& identifier();
};

}  // namespace ih
