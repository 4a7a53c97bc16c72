/*
 * Plays a clip and, when the catalogue has words for it, scales it by the voice volume and shows
 * the words for the clip's length.
 */
#include "game/audio/voice_cues.h"

#include "engine/audio/audio_source.h"
#include "game/data/game_catalogs.h"
#include "game/state/player_settings.h"

namespace ih {

void Subtitles::show(std::string words, double seconds) {
  words_ = std::move(words);
  // Shown at 10.0 for 2.5 seconds, the words last until 12.5; a newer cue replaces both words and
  // end time.
  until_ = engine_.time().realtime_precise() + seconds;
}

const std::string& Subtitles::current() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string k_none;
  return engine_.time().realtime_precise() < until_ ? words_ : k_none;
}

void play_cue(Engine& engine, AudioSource& source, const AudioClipRef& clip, float volume_scale) {
  if (!clip) return;
  const GameCatalogs* data = engine.find_service<GameCatalogs>();
  // Without loaded catalogues every clip counts as a plain sound.
  const std::string* words = data ? data->subtitles.words(clip->name()) : nullptr;
  if (!words) {
    source.play_one_shot(clip, volume_scale);
    return;
  }
  const float voice = PlayerSettings::of(engine).voice_volume();
  source.play_one_shot(clip, volume_scale * voice);
  // Silenced voices say nothing on screen either.
  if (voice > 0.0f) Subtitles::of(engine).show(*words, clip->length());
}

}  // namespace ih
