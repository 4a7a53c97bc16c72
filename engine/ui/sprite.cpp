/*
 * Builds sprites on the heap and returns them as shared handles to const, so images can share a
 * sprite but not alter it.
 */
#include "engine/ui/sprite.h"

namespace ih {

SpriteRef Sprite::from_file(std::string path, Vec2 native_size, std::string name) {
  auto s = std::make_shared<Sprite>();
  // The name must be copied from path before path is moved away below.
  s->name = name.empty() ? path : std::move(name);
  s->path = std::move(path);
  s->shape = SpriteShape::Texture;
  s->native_size = native_size;
  return s;
}

SpriteRef Sprite::make_shape(SpriteShape shape, Vec2 native_size, std::string name) {
  // Indexed by the value of SpriteShape, so the order must match the enum.
  static const char* const k_shape_names[] = {"texture", "rect", "rounded_rect", "circle", "arc"};
  auto s = std::make_shared<Sprite>();
  s->name = name.empty() ? k_shape_names[static_cast<int>(shape)] : std::move(name);
  s->shape = shape;
  s->native_size = native_size;
  return s;
}

}  // namespace ih
