#include "game/menus/loading_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/menus/Language_Changer_Manager.h"

namespace ih {

namespace {

// The engine reports exactly this while a finished load waits for activation.
constexpr float k_held_progress = 0.9f;
constexpr float k_held_fill = 0.98f;
// Absorbs float noise in progress / 0.9 so a step at 50% reads 50, not 49.
constexpr double k_percent_slack = 1e-4;

bool is_held(float progress) { return progress >= k_held_progress; }

}  // namespace

void loading_text::bind(MessageTable& t) {
  t.on(k_start_loading, &loading_text::start_loading);
  t.on(k_start_loading_loaded, &loading_text::start_loading_loaded);
  ScreenAds::bind(t, &loading_text::ads_, ScreenAds::Helpers::HideOnly);
}

void loading_text::on_enable() {
  loaded = false;
  for (const Ref<Object>& obj : objs) {
    if (Object* o = obj.get()) o->set_active(false);
  }
}

void loading_text::start() {
  ads_.find(game_object().engine());
  ads_obj = Ref<Object>(ads_.object());
}

void loading_text::on_disable() {
  // Disabling stops the routine; a load left held would block every later load.
  routine_ = {};
  if (operation_ && !operation_->is_done()) operation_->set_allow_scene_activation(true);
}

void loading_text::update() {
  if (++looper < k_dot_frames) return;
  looper = 0;
  ++changer;
  if (loaded) return;
  if (Text* dots = loading_string.get()) {
    switch (changer % 3) {
      case 1: dots->text = " ."; break;
      case 2: dots->text = " .."; break;
      default: dots->text = " ..."; break;
    }
  }
}

void loading_text::start_loading(std::string scene_name) {
  if (routine_) {
    Log::warning("loading_text: already loading \"" + (operation_ ? operation_->scene_name() : "") +
                 "\"; \"" + scene_name + "\" is ignored");
    return;
  }
  routine_ = start_routine(load(std::move(scene_name)));
}

void loading_text::start_loading_loaded() {
  start_loading(game_object().engine().scenes().active_scene_name());
}

void loading_text::Hide_Banner() { ads_.Hide_Banner(); }

Routine loading_text::load(std::string scene_name) {
  co_await next_frame();
  operation_ = game_object().engine().scenes().load_scene_async(scene_name);
  if (!operation_) {
    // Unknown scene (already logged by the engine): give the player the current scene back.
    routine_ = {};
    game_object().set_active(false);
    co_return;
  }
  operation_->set_allow_scene_activation(false);
  while (!operation_->is_done() && !loaded) {
    co_await next_frame();
    if (operation_->is_done()) break;
    show_progress(operation_->progress());
  }
  routine_ = {};
}

void loading_text::show_progress(float progress) {
  Image* bar = loading_bar.get();
  Text* label = percentage_loaded.get();
  if (bar) bar->set_fill_amount(progress);
  const double share = std::clamp(static_cast<double>(progress) / k_held_progress, 0.0, 1.0);
  const int percent = static_cast<int>(share * 100.0 + k_percent_slack);
  if (progress >= k_banner_progress) {
    // A banner handler on this panel (when the scene has one) stops its periodic check.
    game_object().send_message(BannerHandlerScript::k_can_do_check, false, SendOptions::DontRequireReceiver);
    Hide_Banner();
  }
  if (!is_held(progress)) {
    if (label) label->text = std::to_string(percent) + "%";
  } else if (counter < k_hold_frames) {
    if (bar) bar->set_fill_amount(k_held_fill);
    ++counter;
    if (label) label->text = "99%";
  } else {
    loaded = true;
    if (label) label->text = Language_Changer_Manager::translate("Done");
    if (bar) bar->set_fill_amount(1.0f);
    operation_->set_allow_scene_activation(true);
  }
}

}  // namespace ih
