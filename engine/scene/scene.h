#pragma once
// Scenes: builders registered by name, loaded synchronously or asynchronously, and the
// persistent scene that holds objects marked to survive loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ih {

class Engine;

struct Scene {
  std::string name;
  bool persistent = false;
};

/// What a scene is made of: optional loading steps (asset work, one per frame while an
/// asynchronous load runs) and the builder that creates its objects at activation.
struct SceneDefinition {
  std::function<void(Engine&)> build;
  std::vector<std::function<void(Engine&)>> load_steps;
};

/// Progress of an asynchronous load. Progress rises to 0.9 while loading and stays at
/// exactly 0.9 while activation is held; the switch happens once activation is allowed.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool is_done() const { return done_; }
  bool allow_scene_activation() const { return allow_activation_; }
  void set_allow_scene_activation(bool allow) { allow_activation_ = allow; }
  const std::string& scene_name() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allow_activation_ = true;
  size_t steps_done_ = 0;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);

  void register_scene(const std::string& name, SceneDefinition definition);
  bool has_scene(const std::string& name) const { return definitions_.count(name) > 0; }
  std::vector<std::string> scene_names() const;

  /// Switches to the scene at the end of this frame (the active one reloads too).
  /// An unknown name is logged and ignored; returns whether the load was accepted.
  bool load_scene(const std::string& name);
  /// Loads across frames; null (and logged) for an unknown name.
  std::shared_ptr<AsyncOperation> load_scene_async(const std::string& name);
  /// Builds the scene now, outside the frame: start-up and tests.
  bool load_scene_now(const std::string& name);

  Scene& active_scene() { return *active_; }
  Scene& persistent_scene() { return *persistent_; }
  const std::string& active_scene_name() const { return active_->name; }
  /// The scene being built while a builder runs, else the active one: new objects go there.
  Scene& creation_scene() { return building_ ? *building_ : *active_; }

  /// End-of-frame point: advances an asynchronous load and performs a pending switch.
  void end_of_frame();

 private:
  void switch_to(const std::string& name);

  Engine& engine_;
  std::map<std::string, SceneDefinition> definitions_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* building_ = nullptr;
  std::string pending_load_;
  std::vector<std::shared_ptr<AsyncOperation>> async_loads_;
};

}  // namespace ih
