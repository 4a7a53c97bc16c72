#pragma once
// Object: a named thing in a scene with a transform, a tag, a layer, an active flag and
// components. The engine owns it; hold a Ref<Object> to keep a handle that survives its death.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace ih {

class Engine;
struct Scene;

inline constexpr const char* k_untagged = "Untagged";

class Object : public Lifetime {
 public:
  Object(Engine& engine, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++s_layer_changes_;
  }
  /// Counts layer changes of every object, so a cache sorted by layer (physics) notices one.
  static uint64_t layer_changes() { return s_layer_changes_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Activation takes effect at once: awake/on_enable or on_disable run inside this call.
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  Scene& scene() const;
  /// "/Root/Child/Grandchild", from the scene root.
  std::string path() const;
  /// True once destroy was requested (the object lives on to the end of the frame).
  bool destroy_requested() const { return destroy_requested_; }

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_requested_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> found;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_requested_) found.push_back(t);
    }
    return found;
  }
  /// This object or the first descendant (depth first) with a T.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->game_object().get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> found;
    collect_in_children(found, include_inactive);
    return found;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->game_object().get_component<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* find_component(std::string_view class_name) const;

  /// Delivers a named message to every component of this object that has the operation.
  /// Inactive objects have no receivers. Returns the number of receivers.
  int send_message(MessageId name, const MessageArg& arg = {},
                   SendOptions options = SendOptions::RequireReceiver);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;

  void attach(std::unique_ptr<Component> component);
  void hierarchy_changed();
  int root_index() const;
  template <class T>
  void collect_in_children(std::vector<T*>& found, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (T* t : get_components<T>()) found.push_back(t);
    for (Transform* child : transform_.children()) {
      child->game_object().collect_in_children(found, include_inactive);
    }
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = k_untagged;
  int layer_ = 0;
  inline static uint64_t s_layer_changes_ = 0;  // one thread, like the transform stamps
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_requested_ = false;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::get_component() const {
  return object_->get_component<T>();
}

/// Sends to `target` when it is set; an empty target counts as no receiver.
int send_message(Object* target, MessageId name, const MessageArg& arg = {},
                 SendOptions options = SendOptions::RequireReceiver);

}  // namespace ih
