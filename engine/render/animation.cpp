/*
 * Times one playing clip without a per-frame update: play records a name and a start time, and the
 * queries compare that start with the current time. A Once clip therefore ends by itself, although
 * playing_ keeps its name.
 */
#include "engine/render/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace ih {

void Animation::add_clip(const std::string& name, float length, AnimationWrap wrap) {
  const float safe = std::isfinite(length) && length > 0 ? length : 0.0f;
  for (auto& c : clips_) {
    if (c.name == name) {
      c.length = safe;
      c.wrap = wrap;
      return;
    }
  }
  clips_.push_back({name, safe, wrap});
  // The first clip added becomes the default unless one was already chosen.
  if (clip.empty()) clip = name;
}

const AnimationClipInfo* Animation::find(const std::string& name) const {
  for (const auto& c : clips_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

bool Animation::play(const std::string& name) {
  const std::string& wanted = name.empty() ? clip : name;
  if (!find(wanted)) {
    Log::warning("The animation state " + wanted + " could not be played because it couldn't be found! (" +
                 game_object().path() + ")");
    return false;
  }
  playing_ = wanted;
  started_ = game_object().engine().time().time_precise();
  fading_.clear();
  fade_length_ = 0;
  return true;
}

bool Animation::cross_fade(const std::string& name, float fade_length) {
  if (is_playing(name)) return true;  // already there: nothing to fade
  // Read before play overwrites playing_, and stored only afterwards because play clears the fade
  // fields.
  std::string before = playing_clip();
  if (!play(name)) return false;
  if (std::isfinite(fade_length) && fade_length > 0) {
    fading_ = std::move(before);
    fade_length_ = fade_length;
  }
  return true;
}

float Animation::weight() const {
  if (!is_playing()) return 0.0f;
  if (fade_length_ <= 0) return 1.0f;
  const double since = game_object().engine().time().time_precise() - started_;
  // The fade runs on time since the start, without the clip's speed: 0.15 s into a 0.3 s fade
  // gives 0.5.
  return static_cast<float>(std::min(1.0, since / fade_length_));
}

std::string Animation::fading_clip() const {
  return weight() < 1.0f ? fading_ : std::string();
}

double Animation::elapsed() const {
  return (game_object().engine().time().time_precise() - started_) * speed;
}

bool Animation::is_playing() const {
  if (playing_.empty() || !is_active_and_enabled()) return false;
  const AnimationClipInfo* c = find(playing_);
  if (!c) return false;
  if (c->wrap == AnimationWrap::Loop) return true;
  // The small margin counts a clip as finished when rounding leaves it just short of its length.
  return elapsed() < c->length - 1e-6;
}

bool Animation::is_playing(const std::string& name) const { return playing_ == name && is_playing(); }

float Animation::time() const {
  if (!is_playing()) return 0.0f;
  // Not null here, since is_playing has already found the clip.
  const AnimationClipInfo* c = find(playing_);
  const double t = elapsed();
  // A loop of length 2 at 5 s reads 1. The length check avoids a remainder by zero, which is NaN.
  if (c->wrap == AnimationWrap::Loop && c->length > 0) return static_cast<float>(std::fmod(t, c->length));
  return static_cast<float>(t);
}

void Animation::on_enable() {
  if (play_automatically && !clip.empty() && find(clip)) play();
}

}  // namespace ih
