#pragma once
// Base of components that exist once per run: the accessor adopts the single instance found
// in the engine's loaded scenes, or replaces duplicates (with a logged error) by a fresh
// instance on an object that survives scene loads. Each engine keeps its own slot.
#include <string>

#include "engine/engine.h"

namespace ih {

template <class T>
class Singleton : public Component {
 public:
  /// The engine's one instance, found or created.
  static T& mInstance(Engine& engine) {
    Ref<T>& slot = engine.service<Slot>().instance;
    if (T* live = slot.get()) return *live;
    const std::string type_name(T::k_class_name);
    std::vector<T*> found = engine.find_objects_of_type<T>();
    if (found.size() == 1) {
      slot = Ref<T>(found.front());
      found.front()->game_object().set_name(type_name);
      return *found.front();
    }
    if (found.size() > 1) {
      Log::error("You have more than one " + type_name +
                 " in the scene. You only need 1, it's a singleton!");
      for (T* duplicate : found) engine.destroy(duplicate->game_object());
    }
    Object& holder = engine.create_object(type_name);
    T& fresh = holder.add_component<T>();
    slot = Ref<T>(fresh);
    engine.dont_destroy_on_load(holder);
    return fresh;
  }
  /// Stores `instance` in the engine's slot when it is a T, and clears the slot otherwise.
  static void set_mInstance(Engine& engine, Component* instance) {
    engine.service<Slot>().instance = Ref<T>(dynamic_cast<T*>(instance));
  }

 private:
  struct Slot : EngineService {
    explicit Slot(Engine&) {}
    Ref<T> instance;
  };
};

}  // namespace ih
