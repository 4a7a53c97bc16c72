#pragma once
// MeshRenderer: draws one of the engine's primitive meshes at its object's transform (the
// unit mesh scaled by the transform) with a material.
#include "engine/render/renderer.h"

namespace ih {

/// Unit primitives: a 1x1x1 box, a 10x10 plane, a sphere of diameter 1, a capsule and a
/// cylinder 2 high and 1 across, and a cone 2 high and 1 across its base, pointing up.
enum class MeshKind { Box, Plane, Sphere, Capsule, Cylinder, Cone };

class MeshRenderer : public Renderer {
  IH_COMPONENT(MeshRenderer)

 public:
  MeshKind mesh = MeshKind::Box;
  bool cast_shadows = true;
};

}  // namespace ih
