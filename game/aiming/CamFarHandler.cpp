/*
 * Copies its whole distance array onto the camera at start and on every update, zeros for the
 * other layers included.
 */
#include "game/aiming/CamFarHandler.h"

#include "engine/core/object.h"

namespace ih {

void CamFarHandler::start() {
  cam = Ref<Camera>(get_component<Camera>());
  distances.fill(0.0f);
  apply();
}

void CamFarHandler::update() { apply(); }

void CamFarHandler::apply() {
  distances[k_layer] = Val;
  if (Camera* c = cam.get()) c->layer_cull_distances = distances;
}

}  // namespace ih
