#pragma once
// Engine: one instance holds the world (objects, scenes), the frame loop and every service
// the game reaches through the static façades (Time, Random, Prefs, Application, Input, Log).
//
// Frame order: input poll → platform services poll → start point → fixed steps → start
// point → update → routines and delayed calls due → late update → render and on_gui →
// end-of-frame routines → pending destroys and scene switch → preference commit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/run_state.h"
#include "engine/core/transform_journal.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/random/random.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/services/ad_network.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/share_sheet.h"
#include "engine/services/web_client.h"
#include "engine/time/frame_stats.h"
#include "engine/time/time.h"

namespace ih {

/// What a platform plugs into the frame: reading devices, drawing, presenting.
class FrameBackend {
 public:
  virtual ~FrameBackend() = default;
  virtual void poll_input(Engine&) {}
  /// Draws the scene's cameras.
  virtual void render(Engine&) {}
  /// Finishes the frame's picture (the interface over it) and the frame's sound.
  virtual void present(Engine&) {}
  /// The engine lets go of this backend (another one, or none, is set): drop every hold on
  /// the engine, since the backend may outlive it. Owners set none before either ends.
  virtual void detach(Engine&) {}
  /// Hands the finished picture to the display; time spent here is the driver's and the GPU's.
  virtual void swap(Engine&) {}
};

/// A subsystem owned by one engine and created on first use (physics, audio mixing...).
/// It outlives every object of the engine, so components may unregister in on_destroy.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

struct EngineOptions {
  uint32_t seed = 5489u;
  bool development_build = false;
  std::unique_ptr<PrefsStore> prefs;   // memory store when empty
  std::unique_ptr<FrameClock> clock;   // fixed 1/60 s frames when empty
  bool echo_log = true;

  /// Defaults with the log kept but not echoed to stderr (tests, benchmarks).
  static EngineOptions quiet() {
    EngineOptions options;
    options.echo_log = false;
    return options;
  }
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine the façades talk to: the innermost CurrentEngineScope's, else the most
  /// recently created live one. Aborts when there is none.
  static Engine& current();
  static Engine* current_or_null();

  // ---- World -----------------------------------------------------------------------------
  /// Creates an active object in the scene being built (or the active scene).
  Object& create_object(std::string name = "GameObject", Transform* parent = nullptr);
  /// Destroys at the end of this frame, or after `delay` seconds of scaled time.
  void destroy(Object& object, float delay = 0.0f);
  void destroy(Component& component);
  /// Moves the object's root into the persistent scene, which no load clears.
  void dont_destroy_on_load(Object& object);

  /// First active object with the tag, or null.
  Object* find_with_tag(std::string_view tag) const;
  std::vector<Object*> find_objects_with_tag(std::string_view tag) const;
  /// Object at a path from a scene root ("/Canvas/Panel/Play"), in the active then the
  /// persistent scene; inactive objects too unless `include_inactive` is false.
  Object* find_path(std::string_view path, bool include_inactive = true) const;
  /// First component whose class is named `class_name`.
  Component* find_component_by_class(std::string_view class_name, bool include_inactive) const;
  template <class T>
  T* find_object_of_type(bool include_inactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroy_requested_ || (!include_inactive && !o->active_in_hierarchy_)) continue;
      if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
    std::vector<T*> found;
    for (const auto& o : objects_) {
      if (o->destroy_requested_ || (!include_inactive && !o->active_in_hierarchy_)) continue;
      for (T* t : o->get_components<T>()) found.push_back(t);
    }
    return found;
  }
  /// Root objects of a scene in creation order.
  std::vector<Object*> scene_roots(const Scene& scene) const;
  size_t object_count() const { return objects_.size(); }

  /// While a batch is open, awake/on_enable of new components wait until it closes, so a
  /// builder can create objects and set their fields first (as a loaded scene would).
  void begin_batch();
  void end_batch();

  // ---- Frames ----------------------------------------------------------------------------
  void step_frame();
  void run_frames(int count);
  /// Runs frames until at least `seconds` of real (unscaled) time have passed.
  void advance(double seconds);
  /// Called after each fixed step (physics plugs in here).
  void add_fixed_step_hook(std::function<void()> hook) { fixed_hooks_.push_back(std::move(hook)); }
  /// A virtual input device (a bot, a replay): runs at the start of every frame, after the
  /// backend has read the real devices, and may write the input state. Returns its id.
  int add_input_feeder(std::function<void(InputState&)> feeder);
  /// Unplugs a feeder; false when the id is unknown.
  bool remove_input_feeder(int id);
  void set_backend(FrameBackend* backend);
  void set_clock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }
  /// Commits the preference store; the app calls it when quitting. False (and logged) when
  /// that last save failed, so the session's unsaved progress is lost.
  bool shutdown();

  // ---- Services --------------------------------------------------------------------------
  Log& log() { return log_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  /// How long the frames of this run took, by part.
  FrameStats& frame_stats() { return frame_stats_; }
  const FrameStats& frame_stats() const { return frame_stats_; }
  RandomGenerator& random() { return random_; }
  PrefsStore& prefs() { return *prefs_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayed_calls() { return delayed_; }
  AppServices& app() { return app_; }
  InputState& input() { return input_; }
  /// The run-wide state the game installed (empty until it does).
  RunState& run_state() { return run_state_; }
  // The platform's services; the app installs the backends, null (offline) ones otherwise.
  // Installing null puts the null one back.
  AdNetwork& ad_network() { return *ad_network_; }
  WebClient& web() { return *web_; }
  AnalyticsSink& analytics() { return *analytics_; }
  ShareSheet& share_sheet() { return *share_sheet_; }
  void set_ad_network(std::unique_ptr<AdNetwork> network);
  void set_web_client(std::unique_ptr<WebClient> client);
  void set_analytics_sink(std::unique_ptr<AnalyticsSink> sink);
  void set_share_sheet(std::unique_ptr<ShareSheet> sheet);
  /// The transforms moved since the physics world last looked.
  TransformJournal& transform_journal() { return transform_journal_; }
  /// The engine's instance of service T (constructed from the engine on first use).
  template <class T>
  T& service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* find_service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Called by Object and Component.
  void component_added(Component& component);
  void object_activation_changed(Object& object);
  void component_enabled_changed(Component& component);
  void report_missing_receiver(const Object& target, MessageId name);

 private:
  friend class SceneManager;

  void wake(Component& c);
  void disable(Component& c);
  void queue_start(Component& c);
  void flush_starts();
  void poll_platform_services();
  void run_pass(int list);
  void list_add(Component& c);
  void list_remove(Component& c);
  void compact_lists();
  void apply_destroys();
  void destroy_now(Object& object);
  void destroy_component_now(Component& component);
  void free_dead_objects();
  /// Destroys every object of a scene at once (a scene switch).
  void clear_scene(const Scene& scene);

  Log log_;
  TimeState time_;
  FrameStats frame_stats_;
  RandomGenerator random_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<FrameClock> clock_;
  AppServices app_;
  RunState run_state_;
  std::unique_ptr<AdNetwork> ad_network_;
  std::unique_ptr<WebClient> web_;
  std::unique_ptr<AnalyticsSink> analytics_;
  std::unique_ptr<ShareSheet> share_sheet_;
  InputState input_;
  RoutineScheduler routines_;
  DelayedCalls delayed_;
  FrameBackend* backend_ = nullptr;
  std::vector<std::function<void()>> fixed_hooks_;
  std::vector<std::pair<int, std::function<void(InputState&)>>> input_feeders_;
  int last_feeder_id_ = 0;
  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  TransformJournal transform_journal_;  // outlives every object: transforms leave it as they die

  std::vector<std::unique_ptr<Object>> objects_;
  bool has_dead_objects_ = false;
  bool prefs_failing_ = false;  // the last commit failed: every frame shows the unsaved notice
  std::vector<Component*> lists_[4];  // fixed_update, update, late_update, on_gui
  bool lists_dirty_ = false;
  std::vector<Ref<Component>> pending_starts_;
  int batch_depth_ = 0;
  std::vector<Ref<Component>> batch_;
  std::vector<Ref<Object>> pending_destroys_;
  std::vector<Ref<Component>> pending_component_destroys_;
  struct TimedDestroy {
    Ref<Object> object;
    double due;
  };
  std::vector<TimedDestroy> timed_destroys_;

  SceneManager scenes_;  // last: its scenes outlive nothing that points into them
};

/// Makes an engine the current one for a scope: its own frames and teardown, or a caller
/// driving one engine while another exists. Scopes end last-in-first-out; ending them out of
/// order, or destroying an engine a scope still names, aborts.
class CurrentEngineScope {
 public:
  explicit CurrentEngineScope(Engine& engine);
  ~CurrentEngineScope();
  CurrentEngineScope(const CurrentEngineScope&) = delete;
  CurrentEngineScope& operator=(const CurrentEngineScope&) = delete;

 private:
  Engine& engine_;
};

/// RAII form of begin_batch/end_batch.
class CreationBatch {
 public:
  explicit CreationBatch(Engine& engine) : engine_(engine) { engine_.begin_batch(); }
  ~CreationBatch() { engine_.end_batch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  Engine& engine_;
};

/// Destroy through the current engine, as game code writes it.
void destroy(Object* object, float delay = 0.0f);
void destroy(Component* component);

}  // namespace ih
