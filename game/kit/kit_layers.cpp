/*
 * Gives seven numbered physics layers their text names in the engine's layer table; layer 0, which
 * the masks also use, is left alone here.
 */
#include "game/kit/kit_layers.h"

#include "engine/physics/layer_names.h"

namespace ih::kit_layers {

void register_layer_names(Engine& engine) {
  LayerNames& names = LayerNames::of(engine);
  names.set(Player, "Player");
  names.set(Enemy, "Enemy");
  names.set(Companion, "Companion");
  names.set(Environment, "Environment");
  names.set(FirstPerson, "FirstPerson");
  names.set(Projectile, "Projectile");
  names.set(Showcase, "Showcase");
}

}  // namespace ih::kit_layers
