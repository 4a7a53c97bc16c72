/*
 * Forwards each layer name call to the LayerNames of the current engine, so the same name can give
 * a different layer once another engine is current.
 */
#include "engine/physics/layer_mask.h"

#include "engine/physics/layer_names.h"

namespace ih {

uint32_t LayerMask::get_mask(std::initializer_list<std::string_view> layer_names) {
  return LayerNames::of(Engine::current()).mask(layer_names);
}

int LayerMask::name_to_layer(std::string_view name) { return LayerNames::of(Engine::current()).layer(name); }

std::string LayerMask::layer_to_name(int layer) { return LayerNames::of(Engine::current()).name(layer); }

void LayerMask::set_layer_name(int layer, std::string name) {
  LayerNames::of(Engine::current()).set(layer, std::move(name));
}

}  // namespace ih
