/*
 * Reads the main camera's pose on the first request of a frame and returns the stored copy to
 * later ones, using View's defaults without a camera.
 */
#include "game/kit/effects/view_point.h"

#include "engine/render/camera.h"

namespace ih {

const ViewPoint::View& ViewPoint::refresh() {
  const int frame = engine_.time().frame_count();
  if (frame == frame_) return view_;
  frame_ = frame;
  view_ = View{};
  if (const Camera* camera = Camera::main(engine_)) {
    view_.known = true;
    view_.position = camera->transform().position();
    view_.right = camera->transform().right();
    view_.forward = camera->transform().forward();
  }
  return view_;
}

}  // namespace ih
