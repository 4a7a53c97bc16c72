#pragma once
// Component: a behaviour attached to an Object.
//
// Lifecycle, all called by the engine on the main thread:
//   awake       once, when the component first exists on an object active in the hierarchy
//               (at add time, at the end of a creation batch, or when the object is activated)
//   on_enable   each time it becomes enabled while its object is active in the hierarchy;
//               awake and on_enable run together, component by component, parents first
//   start       once, before its first fixed_update/update; components that become enabled
//               during a frame start at the next start point (before the fixed steps or
//               before update), never in the middle of a pass
//   fixed_update, update, late_update, on_gui   every frame while active and enabled
//   on_disable  when disabled or its object deactivated; its routines stop
//   on_destroy  when destroyed (deferred to the end of the frame), if it had awoken
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/message.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace ih {

class Object;
class Transform;
class Engine;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const ClassInfo& class_info() const = 0;

  Object& game_object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool compare_tag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool is_active_and_enabled() const;
  /// True once destroy was requested (it lives on to the end of the frame).
  bool destroy_requested() const { return destroy_requested_; }

  template <class T>
  T* get_component() const;

  // Timed routines owned by this component.
  RoutineHandle start_routine(Routine routine);
  /// Starts the routine operation registered under `name` (it must return a Routine).
  void start_routine(MessageId name);
  void stop_routine(RoutineHandle handle);
  void stop_all_routines();

  // Delayed calls of this component's own operations, by name, in scaled time.
  void invoke(MessageId name, float delay);
  void invoke_repeating(MessageId name, float delay, float rate);
  void cancel_invoke(MessageId name);
  void cancel_invoke();
  bool is_invoking(MessageId name) const;

 protected:
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_gui() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

 private:
  friend class Object;
  friend class Engine;
  friend class ComponentLists;

  Object* object_ = nullptr;
  const ClassInfo* info_ = nullptr;  // class_info(), looked up once at attach for dispatch
  bool enabled_ = true;
  bool awakened_ = false;
  bool enable_called_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool in_batch_ = false;
  bool destroy_requested_ = false;
  int list_slot_[4] = {-1, -1, -1, -1};
};

template <class T>
const ClassInfo& class_info_of() {
  return T::static_class_info();
}

}  // namespace ih
