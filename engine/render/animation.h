#pragma once
// Animation: named clips an object can play one at a time (a door opening, a weapon
// reloading). It keeps each play's timing in scaled game time so game code can ask whether
// a clip is still playing; the renderer reads the clip and its time.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace ih {

enum class AnimationWrap { Once, Loop };

struct AnimationClipInfo {
  std::string name;
  float length = 1.0f;
  AnimationWrap wrap = AnimationWrap::Once;
};

class Animation : public Component {
  IH_COMPONENT(Animation)

 public:
  /// Clip played by play() with no name and when enabled with play_automatically.
  std::string clip;
  bool play_automatically = true;
  float speed = 1.0f;

  /// Adds (or replaces) a clip.
  void add_clip(const std::string& name, float length, AnimationWrap wrap = AnimationWrap::Once);
  bool has_clip(const std::string& name) const { return find(name) != nullptr; }
  const std::vector<AnimationClipInfo>& clips() const { return clips_; }

  /// Starts a clip from its beginning (the default clip when `name` is empty); an unknown
  /// name is logged and returns false.
  bool play(const std::string& name = {});
  /// Starts `name` from its beginning and blends it in over `fade_length` seconds of scaled
  /// time while the clip playing before (if any) fades out. A clip already playing goes on
  /// undisturbed; an unknown name is logged and returns false.
  bool cross_fade(const std::string& name, float fade_length = 0.3f);
  /// The share of the pose the playing clip has, 0..1: it rises to 1 during a cross-fade.
  float weight() const;
  /// The clip a running cross-fade is fading out, or empty (also when it fades in from rest).
  std::string fading_clip() const;
  void stop() { playing_.clear(); }
  bool is_playing() const;
  bool is_playing(const std::string& name) const;
  /// Clip being played, or empty.
  std::string playing_clip() const { return is_playing() ? playing_ : std::string(); }
  /// Seconds into the playing clip (wrapped for loops), 0 when none plays.
  float time() const;

 protected:
  void on_enable() override;
  void on_disable() override { stop(); }

 private:
  const AnimationClipInfo* find(const std::string& name) const;
  double elapsed() const;

  std::vector<AnimationClipInfo> clips_;
  std::string playing_;
  double started_ = 0;
  std::string fading_;  // the clip a cross-fade fades out
  float fade_length_ = 0;
};

}  // namespace ih
