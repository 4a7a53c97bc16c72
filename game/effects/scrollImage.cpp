/*
 * Derives the offset from the running time instead of adding up steps: at speed 0.5, 3 seconds
 * give 1.5 widths.
 */
#include "game/effects/scrollImage.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/raw_image.h"

namespace ih {

void scrollImage::start() { image = Ref<RawImage>(get_component<RawImage>()); }

void scrollImage::update() {
  if (RawImage* shown = image.get()) {
    shown->uv_rect = {game_object().engine().time().time() * scrollSpeed, 0, 1, 1};
  }
}

}  // namespace ih
