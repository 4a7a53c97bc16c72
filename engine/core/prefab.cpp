/*
 * Runs the stored recipe on the current engine, inside a batch that lasts until the return.
 */
#include "engine/core/prefab.h"

#include "engine/engine.h"

namespace ih {

Object* Prefab::instantiate(const Vec3& position, const Quat& rotation) const {
  if (!factory_) return nullptr;
  Engine& engine = Engine::current();
  CreationBatch batch(engine);
  return &factory_(engine, position, rotation);
}

}  // namespace ih
