#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace ih {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  scenes_.push_back(std::make_unique<Scene>(Scene{"DontDestroyOnLoad", true}));
  persistent_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>(Scene{"", false}));
  active_ = scenes_.back().get();
}

void SceneManager::register_scene(const std::string& name, SceneDefinition definition) {
  definitions_[name] = std::move(definition);
}

std::vector<std::string> SceneManager::scene_names() const {
  std::vector<std::string> names;
  for (const auto& [name, def] : definitions_) names.push_back(name);
  return names;
}

bool SceneManager::load_scene(const std::string& name) {
  if (!has_scene(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  pending_load_ = name;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::load_scene_async(const std::string& name) {
  if (!has_scene(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  async_loads_.push_back(op);
  return op;
}

bool SceneManager::load_scene_now(const std::string& name) {
  if (!has_scene(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  switch_to(name);
  return true;
}

void SceneManager::end_of_frame() {
  if (!pending_load_.empty()) {
    const std::string name = std::move(pending_load_);
    pending_load_.clear();
    switch_to(name);
    return;
  }
  if (async_loads_.empty()) return;
  // One load at a time, in request order, one loading step per frame.
  AsyncOperation& op = *async_loads_.front();
  const SceneDefinition& def = definitions_.at(op.scene_);
  if (op.steps_done_ < def.load_steps.size()) {
    def.load_steps[op.steps_done_](engine_);
    ++op.steps_done_;
  }
  const size_t total = def.load_steps.size();
  // Exactly 0.9 once every step is done: 0.9f * n / n is not 0.9f for many n (3, 6, 19...),
  // and callers compare the held progress with 0.9.
  op.progress_ = op.steps_done_ >= total
                     ? 0.9f
                     : 0.9f * static_cast<float>(op.steps_done_) / static_cast<float>(total);
  if (op.steps_done_ < total || !op.allow_activation_) return;
  auto finished = async_loads_.front();
  async_loads_.erase(async_loads_.begin());
  switch_to(finished->scene_);
  finished->progress_ = 1.0f;
  finished->done_ = true;
}

void SceneManager::switch_to(const std::string& name) {
  // Loads still queued were asked for by the scene being replaced; nobody is left to let
  // them finish, and a held one would block every later load.
  for (const auto& op : async_loads_) {
    Log::info("Scene load of '" + op->scene_ + "' dropped: the scene that asked for it was replaced");
  }
  async_loads_.clear();
  Scene* old = active_;
  engine_.clear_scene(*old);
  auto fresh = std::make_unique<Scene>(Scene{name, false});
  Scene* next = fresh.get();
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [&](const std::unique_ptr<Scene>& s) { return s.get() == old; }),
                scenes_.end());
  scenes_.push_back(std::move(fresh));
  active_ = next;
  building_ = next;
  {
    CreationBatch batch(engine_);
    definitions_.at(name).build(engine_);
  }
  building_ = nullptr;
}

}  // namespace ih
