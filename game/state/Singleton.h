#pragma once
// Base of components that exist once per run: the accessor adopts the single instance found
// in the loaded scenes, or replaces duplicates (with a logged error) by a fresh instance on
// an object that survives scene loads.
#include <string>

#include "engine/engine.h"

namespace ih {

template <class T>
class Singleton : public Component {
 public:
  /// The one instance, found or created.
  static T& mInstance() {
    if (T* live = _mInstance.get()) return *live;
    Engine& engine = Engine::current();
    const std::string type_name(T::k_class_name);
    std::vector<T*> found = engine.find_objects_of_type<T>();
    if (found.size() == 1) {
      _mInstance = Ref<T>(found.front());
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
    _mInstance = Ref<T>(fresh);
    engine.dont_destroy_on_load(holder);
    return fresh;
  }
  /// Stores `instance` when it is a T, and clears the slot otherwise.
  static void set_mInstance(Component* instance) {
    _mInstance = Ref<T>(dynamic_cast<T*>(instance));
  }

 private:
  static inline Ref<T> _mInstance;
};

}  // namespace ih
