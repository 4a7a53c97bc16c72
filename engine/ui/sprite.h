#pragma once
// Sprite: what an Image draws, shared by every image that shows it. Either a picture file
// (a PNG the renderer loads by path) or a shape the renderer draws itself.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace ih {

/// A file picture, or one of the shapes the renderer draws without a texture.
enum class SpriteShape { Texture, Rect, RoundedRect, Circle, Arc };

struct Sprite {
  std::string name;
  /// Picture path (relative to the assets folder) for SpriteShape::Texture.
  std::string path;
  SpriteShape shape = SpriteShape::Texture;
  /// Size in canvas units that set_native_size gives an image.
  Vec2 native_size{100, 100};
  /// Rounded rectangle: corner radius as a fraction of the shorter side (0..0.5).
  float corner_radius = 0.2f;
  /// Arc: angular extent in degrees and ring thickness as a fraction of the radius.
  float arc_degrees = 90.0f;
  float thickness = 0.2f;

  /// A picture file; its name defaults to the path.
  static std::shared_ptr<const Sprite> from_file(std::string path, Vec2 native_size,
                                                 std::string name = {});
  /// A procedural shape.
  static std::shared_ptr<const Sprite> make_shape(SpriteShape shape, Vec2 native_size,
                                                  std::string name = {});
};

/// Images hold sprites by shared handle; comparing handles tells whether two show the same.
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace ih
