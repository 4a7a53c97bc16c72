/*
 * Holds one object's own state and sends whatever reaches beyond it to the engine: activation
 * changes, new components, messages without a receiver. Activation has two flags, the object's own
 * wish and the effective state; set_active writes the first and the engine works out the second
 * from the parent chain. Message handlers are looked up through each component's info_, which
 * attach fills in.
 */
#include "engine/core/object.h"

#include "engine/engine.h"

namespace ih {

Object::Object(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  engine_->object_activation_changed(*this);
}

// Only the root's scene_ counts. A child keeps whatever scene it was created in, even after its
// root moves to another one.
Scene& Object::scene() const {
  const Object& root = const_cast<Transform&>(transform_).root().game_object();
  return *root.scene_;
}

std::string Object::path() const {
  std::string p;
  // Prepending while walking up gives root-first order: a Gun under Ship yields "/Gun", then
  // "/Ship/Gun".
  for (const Transform* t = &transform_; t; t = t->parent()) p = "/" + t->game_object().name() + p;
  return p;
}

Component* Object::find_component(std::string_view class_name) const {
  for (auto& c : components_) {
    if (!c->destroy_requested_ && c->class_info().name == class_name) return c.get();
  }
  return nullptr;
}

int Object::send_message(MessageId name, const MessageArg& arg, SendOptions options) {
  int receivers = 0;
  if (active_in_hierarchy_) {
    // By index: a handler may add components. Destroys wait for the end of the frame, so
    // this object and its components stay in memory for the whole loop.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (const auto* handler = c.info_->messages.find(name)) {
        ++receivers;
        (*handler)(c, arg);
      }
    }
  }
  if (receivers == 0 && options == SendOptions::RequireReceiver) {
    engine_->report_missing_receiver(*this, name);
  }
  return receivers;
}

void Object::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  component->info_ = &component->class_info();
  Component& c = *component;
  components_.push_back(std::move(component));
  // Last, because the engine may run awake inside this call, when object_, info_ and the place in
  // components_ must be set.
  engine_->component_added(c);
}

void Object::hierarchy_changed() { engine_->object_activation_changed(*this); }

int Object::root_index() const {
  const auto roots = engine_->scene_roots(scene());
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i] == this) return static_cast<int>(i);
  }
  return 0;
}

int send_message(Object* target, MessageId name, const MessageArg& arg, SendOptions options) {
  if (!target) {
    if (options == SendOptions::RequireReceiver) {
      Log::error("SendMessage " + name.name() + " has no receiver! (no target)");
    }
    return 0;
  }
  return target->send_message(name, arg, options);
}

}  // namespace ih
