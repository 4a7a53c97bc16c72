#pragma once
// Material: how a surface looks: colour (its alpha is the opacity), emissive colour, an
// optional texture with tiling laid on by the mesh's coordinates or by the world's metres,
// and how it blends. Renderers share materials by handle; a
// renderer's own copy is made when game code asks to change only that renderer.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace ih {

enum class MaterialBlend { Opaque, Transparent, Additive };

/// How a texture is laid on a surface. Mesh: by the mesh's own coordinates (the whole texture
/// on every face of a box, texture_scale repeats per face). World: in metres along the
/// object's own axes, so it keeps its size however the object is scaled and runs on across
/// pieces side by side; texture_scale then counts repeats per metre.
enum class TextureMapping { Mesh, World };

struct Material {
  std::string name;
  Color color = Color::white();
  Color emissive_color = Color::black();
  /// Name the renderer knows the texture by; empty draws the plain colour.
  std::string texture;
  Vec2 texture_scale{1, 1};
  Vec2 texture_offset{0, 0};
  TextureMapping texture_mapping = TextureMapping::Mesh;
  MaterialBlend blend = MaterialBlend::Opaque;

  float alpha() const { return color.a; }
  /// Sets the opacity (clamped 0..1); below 1 an opaque material turns transparent.
  void set_alpha(float alpha);

  static std::shared_ptr<Material> make(std::string name, Color color = Color::white());
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace ih
