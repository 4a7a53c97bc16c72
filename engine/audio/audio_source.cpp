/*
 * Works out playback positions on demand from clocks instead of advancing them each frame. A
 * playhead stores a position and the source clock at which it held; elapsed clock time multiplied
 * by pitch gives the rest. Anything that alters pitch, looping or the choice of clock must go
 * through rebase, or running clips would jump. Finished sounds are filtered out by the const
 * queries and removed later by prune, while voices() hands out a snapshot of what is still
 * sounding.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"

namespace ih {

namespace {
// Frame times are sums of doubles; a clip whose length has passed to within this is over.
constexpr double k_time_epsilon = 1e-6;
}  // namespace

double AudioSource::raw_clock() const {
  const AudioSystem& system = AudioSystem::of(game_object().engine());
  return ignore_listener_pause_ ? system.real_clock() : system.listener_clock();
}

// While paused the current time cancels out, leaving pause_began_ - paused_total_. Paused at 10
// after 2 earlier paused seconds, the clock stays at 8.
double AudioSource::source_clock() const {
  const double now = raw_clock();
  return now - paused_total_ - (paused_ ? now - pause_began_ : 0.0);
}

double AudioSource::position_of(const Playhead& p) const {
  return p.base_position + (source_clock() - p.base_clock) * pitch_;
}

// A missing or zero-length clip counts as finished even when looping, which also keeps
// time_precise from dividing by zero.
bool AudioSource::finished(const Playhead& p, bool looping) const {
  const double length = p.clip ? p.clip->length() : 0.0;
  if (looping && length > 0) return false;
  return position_of(p) >= length - k_time_epsilon;
}

void AudioSource::prune() {
  if (main_active_ && finished(main_, loop_)) main_active_ = false;
  one_shots_.erase(std::remove_if(one_shots_.begin(), one_shots_.end(),
                                  [&](const Playhead& p) { return finished(p, false); }),
                   one_shots_.end());
}

// Positions are read under the old settings, then anchored to the clock as it reads after the
// change. Without this, a clip 2 s in at pitch 1 would leap to 4 s when the pitch became 2.
// Pruning first stops a finished clip from being revived by turning the loop on.
template <class Change>
void AudioSource::rebase(Change&& change) {
  prune();
  const double main_position = main_active_ ? time_precise() : 0.0;
  std::vector<double> shot_positions;
  for (const Playhead& p : one_shots_) shot_positions.push_back(position_of(p));
  change();
  const double now = source_clock();
  main_.base_position = main_position;
  main_.base_clock = now;
  for (size_t i = 0; i < one_shots_.size(); ++i) {
    one_shots_[i].base_position = shot_positions[i];
    one_shots_[i].base_clock = now;
  }
}

void AudioSource::set_volume(float volume) {
  // NaN is tested separately because clamp would let it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
  const float p = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
  rebase([&] { pitch_ = p; });
}

void AudioSource::set_loop(bool loop) {
  // Leaving a loop plays the current pass to its end: keep the wrapped position.
  rebase([&] { loop_ = loop; });
}

void AudioSource::set_ignore_listener_pause(bool ignore) {
  if (ignore == ignore_listener_pause_) return;
  rebase([&] {
    const bool was_paused = paused_;
    ignore_listener_pause_ = ignore;
    // The two clocks need not agree, so pause time counted on the old one is discarded.
    // pause_began_ is read after the flag changes, to come from the new clock; a paused source
    // then stays frozen.
    paused_total_ = 0;
    pause_began_ = raw_clock();
    paused_ = was_paused;
  });
}

// Restarts the main clip from 0 under a new voice id and leaves running one-shots alone, though
// they resume too if the source was paused. With no clip set, nothing changes, not even the pause.
void AudioSource::play() {
  if (!is_active_and_enabled()) {
    Log::warning("Can not play a disabled audio source (" + game_object().path() + ")");
    return;
  }
  if (!clip) return;
  unpause();
  main_active_ = true;
  main_.id = AudioSystem::of(game_object().engine()).next_voice_id();
  main_.clip = clip;
  main_.volume_scale = 1.0f;
  main_.base_position = 0;
  main_.base_clock = source_clock();
  ++play_count_;
  AudioSystem::of(game_object().engine()).count_play(false);
}

void AudioSource::stop() {
  main_active_ = false;
  one_shots_.clear();
  unpause();
}

void AudioSource::pause() {
  // A second pause must not move pause_began_, or the time already spent paused would count as
  // played.
  if (paused_) return;
  paused_ = true;
  pause_began_ = raw_clock();
}

void AudioSource::unpause() {
  if (!paused_) return;
  paused_total_ += raw_clock() - pause_began_;
  paused_ = false;
}

// Layers a sound over the main clip without unpausing: a shot added during a pause waits at its
// start. The scale has no upper limit, only a floor of 0.
void AudioSource::play_one_shot(const AudioClipRef& shot, float volume_scale) {
  if (!is_active_and_enabled()) {
    Log::warning("Can not play a disabled audio source (" + game_object().path() + ")");
    return;
  }
  if (!shot) return;
  prune();
  AudioSystem& system = AudioSystem::of(game_object().engine());
  Playhead p;
  p.id = system.next_voice_id();
  p.clip = shot;
  p.volume_scale = std::isnan(volume_scale) ? 0.0f : std::max(0.0f, volume_scale);
  p.base_clock = source_clock();
  one_shots_.push_back(std::move(p));
  ++one_shots_played_;
  system.count_play(true);
}

void AudioSource::play_clip_at_point(const AudioClipRef& shot, Vec3 position, float volume) {
  if (!shot) return;
  Engine& engine = Engine::current();
  Object& o = engine.create_object("One shot audio");
  o.transform().set_position(position);
  auto& source = o.add_component<AudioSource>();
  source.clip = shot;
  source.spatial_blend = 1.0f;
  source.set_volume(volume);
  source.play();
  // Removal runs on scaled time; a near-frozen game still lets the object go eventually.
  const float scale = std::max(engine.time().time_scale(), 0.01f);
  // Converts the clip's real length to scaled time: 2 s at half speed gives 1.001 scaled seconds,
  // about 2 real ones.
  engine.destroy(o, static_cast<float>(shot->length()) * scale + 0.001f);
}

bool AudioSource::is_playing() const {
  if (paused_) return false;
  if (main_active_ && !finished(main_, loop_)) return true;
  return one_shot_count() > 0;
}

double AudioSource::time_precise() const {
  if (!main_active_ || finished(main_, loop_)) return 0.0;
  const double length = main_.clip ? main_.clip->length() : 0.0;
  const double pos = position_of(main_);
  // A loop's position keeps growing, so it is wrapped here: 7.5 in a 3 s clip reads as 1.5.
  if (loop_ && length > 0) return std::fmod(pos, length);
  return pos;
}

float AudioSource::time() const { return static_cast<float>(time_precise()); }

// Moves only the main clip, and only while it is active. Seeking to the full length ends a clip
// that does not loop.
void AudioSource::set_time(double seconds) {
  if (!main_active_) return;
  const double length = main_.clip ? main_.clip->length() : 0.0;
  if (!std::isfinite(seconds)) seconds = 0;
  main_.base_position = std::clamp(seconds, 0.0, length);
  main_.base_clock = source_clock();
}

int AudioSource::one_shot_count() const {
  int n = 0;
  for (const Playhead& p : one_shots_) n += finished(p, false) ? 0 : 1;
  return n;
}

AudioVoice AudioSource::voice_of(const Playhead& p, bool one_shot) const {
  const AudioSystem& system = AudioSystem::of(game_object().engine());
  AudioVoice v;
  v.id = p.id;
  v.clip = p.clip;
  v.source = this;
  v.one_shot = one_shot;
  v.loop = !one_shot && loop_;
  v.pitch = pitch_;
  v.position = one_shot ? position_of(p) : time_precise();
  v.volume = mute ? 0.0f : volume_ * p.volume_scale * system.volume();
  // Paused voices are still listed, carrying this flag, although is_playing() is false when the
  // source itself is paused.
  v.paused = paused_ || (system.paused() && !ignore_listener_pause_);
  v.spatial_blend = spatial_blend;
  v.world_position = transform().position();
  return v;
}

std::vector<AudioVoice> AudioSource::voices() const {
  std::vector<AudioVoice> out;
  if (main_active_ && !finished(main_, loop_)) out.push_back(voice_of(main_, false));
  for (const Playhead& p : one_shots_) {
    if (!finished(p, false)) out.push_back(voice_of(p, true));
  }
  return out;
}

void AudioSource::on_enable() {
  if (play_on_awake && clip) play();
}

// Disabling drops one-shots and any pause as well, so enabling again can only start the clip from
// the beginning, never resume it.
void AudioSource::on_disable() { stop(); }

}  // namespace ih
