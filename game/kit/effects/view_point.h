#pragma once
// ViewPoint: where the main camera stands and which way it faces this frame, looked up once a
// frame for all the effects and figures that ask (the camera search scans the whole scene).
#include "engine/core/math.h"
#include "engine/engine.h"

namespace ih {

class ViewPoint : public EngineService {
 public:
  explicit ViewPoint(Engine& engine) : engine_(engine) {}
  static ViewPoint& of(Engine& engine) { return engine.service<ViewPoint>(); }

  /// False when no main camera is there (then the rest reads as the origin looking along +Z).
  bool known() { return refresh().known; }
  const Vec3& position() { return refresh().position; }
  const Vec3& right() { return refresh().right; }
  const Vec3& forward() { return refresh().forward; }

 private:
  struct View {
    bool known = false;
    Vec3 position{0};
    Vec3 right{1, 0, 0};
    Vec3 forward{0, 0, 1};
  };
  const View& refresh();

  Engine& engine_;
  int frame_ = -1;
  View view_;
};

}  // namespace ih
