#pragma once
// Prefab: a recipe that builds a fresh object at a place, the way scene data hands a component
// a "template" to copy (a soldier to spawn, an aircraft to launch). The recipe builds the whole
// object in one creation batch, so its components see their fields set before they wake.
#include <functional>

#include "engine/core/math.h"

namespace ih {

class Engine;
class Object;

class Prefab {
 public:
  using Factory = std::function<Object&(Engine&, const Vec3& position, const Quat& rotation)>;

  Prefab() = default;
  explicit Prefab(Factory factory) : factory_(std::move(factory)) {}

  /// True when a recipe is set.
  explicit operator bool() const { return static_cast<bool>(factory_); }
  /// Builds the object at `position` facing `rotation`; null when no recipe is set.
  Object* instantiate(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0)) const;

 private:
  Factory factory_;
};

}  // namespace ih
