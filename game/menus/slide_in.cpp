/*
 * Slides an object from a displaced position back to its place and reveals follow-up objects on
 * the way. awake records the place, begin displaces the object and rewinds progress, and update
 * then moves it closer frame by frame. All moves go through one getter and setter pair, so UI and
 * scene objects share the same path.
 */
#include "game/menus/slide_in.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/hud/InGameGUI.h"

namespace ih {

namespace {
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
}  // namespace

void SlideIn::awake() {
  if (!thisTransform) thisTransform = Ref<Object>(game_object());
  // Has to be read before begin() first displaces the object, or the displaced spot would become
  // the target.
  targetToReach = position();
}

void SlideIn::start() {
  first_time = false;
  begin();
}

void SlideIn::on_enable() {
  // Until start has run, the first show is left to it, so one show does not begin twice.
  if (!first_time) begin();
}

void SlideIn::begin() {
  once = false;
  for (const Ref<Object>& o : next_obj) {
    if (Object* shown = o.get()) shown->set_active(false);
  }
  if (!QuickSlideOnEnable) return;
  const Object* moved = thisTransform.get();
  const Vec3 offset = moved ? moved->transform().local_rotation() * quickSlideDistance : quickSlideDistance;
  set_position(targetToReach + offset);
  incrementStep = 0;
}

void SlideIn::update() {
  if (waiting()) return;
  // Tested before the finish check, so a long frame that jumps from 0.3 to 1.1 still reveals
  // next_obj.
  if (incrementStep >= k_next_at && !once) {
    once = true;
    for (const Ref<Object>& o : next_obj) {
      if (Object* shown = o.get()) shown->set_active(true);
    }
  }
  if (incrementStep >= 1) return;
  if (Time::time_scale() <= 0.1f) {
    // A paused game still brings its panels in, a fixed step a frame.
    incrementStep += k_paused_step;
    set_position(lerp(position(), targetToReach, incrementStep));
  }
  // Starts from the current position, so a curve value of 0.5 halves the remaining gap, not the
  // whole distance.
  set_position(lerp(position(), targetToReach, curve.evaluate(incrementStep)));
  incrementStep += speed * Time::delta_time();
}

void SlideIn::set_defined_pos() { set_position(targetToReach); }

Vec3 SlideIn::position() const {
  const Object* moved = thisTransform.get();
  if (!moved) return {};
  if (const auto* rect = moved->get_component<RectTransform>()) {
    return {rect->anchored_position.x, rect->anchored_position.y, 0};
  }
  return moved->transform().local_position();
}

void SlideIn::set_position(const Vec3& p) {
  Object* moved = thisTransform.get();
  if (!moved) return;
  if (auto* rect = moved->get_component<RectTransform>()) {
    rect->anchored_position = {p.x, p.y};
  } else {
    moved->transform().set_local_position(p);
  }
}

void SlideIn::bind_shared(MessageTable& t) { t.on("set_defined_pos", &SlideIn::set_defined_pos); }

bool curveMove::waiting() const {
  const Object* rate = rate_us_panel.get();
  return Custom_Interstitial::custom_ins_started || InGameGUI::IsGiftShown || (rate && rate->active_in_hierarchy());
}

bool CurveMoveNew::waiting() const { return Custom_Interstitial::custom_ins_started; }

}  // namespace ih
