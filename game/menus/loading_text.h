#pragma once
// loading_text: the loading screen. Switched on and sent "start_loading" (a scene name) or
// "start_loading_loaded", it loads the scene across frames with activation held, shows the
// percentage, a fill bar and running dots, holds "99%" for a few frames once the load is
// ready, then shows "Done" and lets the new scene take over.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/screen_ads.h"

namespace ih {

class AsyncOperation;
class Image;
class Text;

class loading_text : public Component {
  IH_COMPONENT(loading_text)

 public:
  // Messages it receives: every screen that changes scene sends one.
  static constexpr const char* k_start_loading = "start_loading";                ///< with the scene name
  static constexpr const char* k_start_loading_loaded = "start_loading_loaded";  ///< reload the running scene

  /// Frames between two steps of the dots.
  static constexpr int k_dot_frames = 8;
  /// Frames "99%" stays up once the load waits for activation.
  static constexpr int k_hold_frames = 15;
  /// Progress from which the banner is hidden, every frame.
  static constexpr float k_banner_progress = 0.75f;

  Ref<Text> loading_string;       ///< the animated dots
  std::vector<Ref<Object>> objs;  ///< switched off whenever the screen is enabled
  Ref<Text> percentage_loaded;    ///< "<n>%", then "99%", then "Done"
  Ref<Image> loading_bar;         ///< fill amount follows the load
  int changer = 0;                ///< step of the dot animation
  int looper = 0;                 ///< frames since the last dot step
  bool loaded = false;            ///< the load was released; stops the dots and the routine
  int counter = 0;                ///< frames spent holding "99%"; never reset
  Ref<Object> ads_obj;            ///< the object tagged "ads_obj" when the scene started

  /// Loads `scene_name` behind this screen (message "start_loading").
  void start_loading(std::string scene_name);
  /// Loads the running scene again (message "start_loading_loaded").
  void start_loading_loaded();
  /// Hides the banner through the ads object, if there is one.
  void Hide_Banner();

  /// The load in flight, null before the first start_loading.
  const std::shared_ptr<AsyncOperation>& operation() const { return operation_; }
  /// Whether a load routine is running.
  bool is_loading() const { return static_cast<bool>(routine_); }

 protected:
  void on_enable() override;
  void start() override;
  void update() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
  Routine load(std::string scene_name);
  /// One frame of the load: bar, percentage, banner step, hold and release.
  void show_progress(float progress);

  ScreenAds ads_;
  std::shared_ptr<AsyncOperation> operation_;
  RoutineHandle routine_;
};

}  // namespace ih
