#pragma once
// LineRenderControl: stretches a textured beam from its object to a target every frame, the
// texture repeating once per unit of length.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace ih {

class LineRenderer;

class LineRenderControl : public Component {
  IH_COMPONENT(LineRenderControl)

 public:
  Ref<Object> target;
  MaterialRef mat;

 protected:
  void awake() override;
  void update() override;

 private:
  Ref<LineRenderer> line_;
};

}  // namespace ih
