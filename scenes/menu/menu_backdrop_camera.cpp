#include "scenes/menu/menu_backdrop_camera.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace ih {

void MenuBackdropCamera::place() {
  const float a = glm::radians(angle_degrees);
  transform().set_position(centre + Vec3(std::sin(a) * radius, height, std::cos(a) * radius));
  transform().look_at(centre);
}

void MenuBackdropCamera::start() { place(); }

void MenuBackdropCamera::update() {
  // Real time: the drift goes on while a panel holds the game's clock.
  angle_degrees = std::fmod(angle_degrees + degrees_per_second * Time::unscaled_delta_time(), 360.0f);
  place();
}

}  // namespace ih
