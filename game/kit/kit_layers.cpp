#include "game/kit/kit_layers.h"

#include "engine/physics/layer_mask.h"

namespace ih::kit_layers {

void register_layer_names() {
  LayerMask::set_layer_name(Player, "Player");
  LayerMask::set_layer_name(Enemy, "Enemy");
  LayerMask::set_layer_name(Companion, "Companion");
  LayerMask::set_layer_name(Environment, "Environment");
  LayerMask::set_layer_name(FirstPerson, "FirstPerson");
  LayerMask::set_layer_name(Projectile, "Projectile");
  LayerMask::set_layer_name(Showcase, "Showcase");
}

}  // namespace ih::kit_layers
