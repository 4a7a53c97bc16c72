#pragma once
// Application services: quitting, web addresses, frame rate, background running, screen
// sleep and orientation, vibration, reachability, identity of the build and platform.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ih {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer };
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

/// How the window covers the screen: a window, the desktop's own mode without borders, or an
/// exclusive full-screen mode.
enum class WindowMode { Windowed, Borderless, Fullscreen };

inline constexpr int k_sleep_never = -1;
inline constexpr int k_sleep_system_setting = -2;

/// True for addresses buttons may open: http(s), market:// and itms-apps:// with sane
/// characters, and market package ids of letters, digits, '.' and '_'.
bool is_openable_url(std::string_view url);

/// What the 3D renderer draws at one quality level.
struct WorldQuality {
  /// Texels on a side of the sun's shadow map; 0 draws no shadows.
  int shadow_map_size = 0;
  /// Lamps (point lights) lighting a view at most.
  int point_lights = 0;
  /// Broad patches of variation over textured surfaces.
  bool surface_detail = false;
  /// The sky drawn with its gradient, the sun's disc and stars; else one colour.
  bool sky_gradient = false;
};

/// The quality levels a player can pick and what each asks of the renderer; the chosen
/// index is AppServices::quality_level.
struct QualitySettings {
  std::vector<std::string> names{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  /// Multisample count per level (0 = off), parallel to names.
  std::vector<int> msaa_samples{0, 0, 0, 2, 4, 8};
  /// The world's look per level, parallel to names.
  std::vector<WorldQuality> world{{0, 0, false, false},  {0, 0, false, true},   {1024, 4, false, true},
                                  {2048, 4, true, true}, {2048, 8, true, true}, {4096, 8, true, true}};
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
  /// The world's look at a level (the plainest one past the table's end).
  WorldQuality world_at(int level) const {
    const int i = clamp_level(level);
    return i < static_cast<int>(world.size()) ? world[static_cast<size_t>(i)] : WorldQuality{};
  }
};

class AppServices {
 public:
  /// Who actually opens an accepted address (the desktop's opener; the headless one logs).
  using UrlOpener = std::function<void(const std::string&)>;
  /// What makes the device shake once (a gamepad's rumble on a desktop).
  using Vibrator = std::function<void()>;

  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  /// Opens a checked address; a refused one is logged and ignored. Returns whether opened.
  bool open_url(const std::string& url);
  void set_url_opener(UrlOpener opener) { opener_ = std::move(opener); }
  const std::vector<std::string>& opened_urls() const { return opened_; }

  int target_frame_rate = -1;
  /// The player's upper bound on the frame rate (0: none); it holds below every target.
  int frame_rate_cap = 0;
  /// The rate the frame loop is held to: the target, held under the cap (-1: none).
  int frame_rate_limit() const {
    if (frame_rate_cap <= 0) return target_frame_rate;
    return target_frame_rate > 0 && target_frame_rate < frame_rate_cap ? target_frame_rate : frame_rate_cap;
  }
  bool run_in_background = false;
  int sleep_timeout = k_sleep_system_setting;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  NetworkReachability internet_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string identifier = "com.ironhollow.front";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool is_development_build = false;
  /// The date the device's clock shows on the UTC calendar, as "yyyy-MM-dd"; a test or the
  /// console may set it. Empty reads as a clock that could not be read.
  std::optional<std::string> utc_date_override;
  /// Today's UTC date as "yyyy-MM-dd": the override when set, else the system clock ("" when
  /// that cannot be read).
  std::string utc_date() const;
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
  /// The player's vertical sync (0 off, 1 on); -1 leaves it to the quality settings.
  int vsync_override = -1;
  /// Frames per vertical blank the window should wait now.
  int vsync_count() const { return vsync_override >= 0 ? vsync_override : quality.vsync_count; }
  /// How the window should cover the screen; a window run follows changes of it.
  WindowMode window_mode = WindowMode::Windowed;
  /// Share of the window's pixels the 3D world is drawn at (0.5..1); the interface always
  /// draws at full size.
  float render_scale = 1.0f;
  /// Pixels of the screen the game is drawn on (the window's drawable; the design size
  /// headless). Canvases and cameras start at it when they wake.
  int screen_width = 1920;
  int screen_height = 1080;

  /// Shakes the device once, where it can shake; counted either way.
  void vibrate() {
    ++vibrations_;
    if (vibrator_) vibrator_();
  }
  int vibrations() const { return vibrations_; }
  void set_vibrator(Vibrator vibrator) { vibrator_ = std::move(vibrator); }

 private:
  bool quit_requested_ = false;
  UrlOpener opener_;
  Vibrator vibrator_;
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
