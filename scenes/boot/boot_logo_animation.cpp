/*
 * Each reveal records the fades' alphas, then a routine eases scale and alpha from the elapsed
 * time, one step a frame, and ends with the message; disabling it early jumps to the end state.
 */
#include "scenes/boot/boot_logo_animation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/graphic.h"

namespace ih {

namespace {

// Starts quickly and settles softly.
float ease_out(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

}  // namespace

void BootLogoAnimation::on_enable() {
  finished_ = false;
  alphas_.clear();
  // Read before show(0) zeroes them; a cut-off reveal puts them back in on_disable, so the next
  // enable does not record half-faded values.
  for (const Ref<Graphic>& g : fades) alphas_.push_back(g ? g->color.a : 1.0f);
  show(0.0f);
  start_routine(reveal());
}

void BootLogoAnimation::on_disable() {
  // Leave the screen fully drawn if it is shown again without a reveal.
  if (!finished_) show(1.0f);
}

void BootLogoAnimation::show(float t) {
  const float eased = ease_out(std::clamp(t, 0.0f, 1.0f));
  if (Object* o = logo.get()) {
    const float s = start_scale + (1.0f - start_scale) * eased;
    o->transform().set_local_scale({s, s, 1.0f});
  }
  for (size_t i = 0; i < fades.size() && i < alphas_.size(); ++i) {
    if (Graphic* g = fades[i].get()) g->color.a = alphas_[i] * eased;
  }
}

Routine BootLogoAnimation::reveal() {
  const double begin = Time::time();
  const float length = std::max(duration, 0.0f);
  // A zero duration skips the loop and goes straight to the end.
  while (Time::time() - begin < length) {
    show(static_cast<float>((Time::time() - begin) / std::max(length, 1e-6f)));
    co_await next_frame();
  }
  show(1.0f);
  finished_ = true;
  if (!message.empty()) send_message(target.get(), message);
}

}  // namespace ih
