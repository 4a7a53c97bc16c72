#include "platform/sdl/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/log/log.h"

// How the engine's voices become sound:
// - A clip is decoded once per file into a mixer chunk; the clip's native handle points at
//   it (weakly: the chunks die with the mixer, before the device closes).
// - Each voice gets a channel of its own for its whole life, chosen by us rather than by the
//   mixer, so a channel that ran dry early is never handed to another voice while its owner
//   still counts on it. Channels grow from 64 when a burst of one-shots needs more.
// - A voice first seen part-way through (a source enabled earlier, a seek) starts from its
//   position by playing the rest of the samples; a looping one then loops the whole clip.
// - One long, non-one-shot voice at a time (a clip over k_music_seconds, background music)
//   streams through the mixer's music player instead of being decoded whole.
// - Pitch is not resampled and voices are not panned: clip timing stays the engine's, and a
//   voice ends when the engine says it ends.
namespace ih {

namespace {

constexpr int k_frequency = 44100;
constexpr int k_output_channels = 2;
constexpr int k_chunk_frames = 1024;
constexpr int k_first_channels = 64;
constexpr int k_max_channels = 1024;
constexpr double k_music_seconds = 20.0;
// A voice whose position moved this far from where it should be was seeked.
constexpr double k_seek_tolerance = 0.25;
// A voice younger than this starts from the beginning: a sound a few frames late is heard
// less than one whose attack was cut off.
constexpr double k_start_tolerance = 0.05;

/// What a decoded clip carries on its native handle.
struct NativeSound {
  std::weak_ptr<Mix_Chunk> chunk;
};

int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

/// A clip path as given, else under $IRONHOLLOW_ASSETS_DIR, else under ./assets.
std::string resolve_path(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  if (const char* root = std::getenv("IRONHOLLOW_ASSETS_DIR")) {
    const fs::path p = fs::path(root) / path;
    if (fs::exists(p, ec)) return p.string();
  }
  const fs::path p = fs::path("assets") / path;
  if (fs::exists(p, ec)) return p.string();
  return path;
}

}  // namespace

struct MixerAudio::Impl {
  struct Channel {
    int channel = -1;
    std::shared_ptr<Mix_Chunk> chunk;
    Mix_Chunk* tail = nullptr;  // the rest of `chunk` from a start position, or null
    bool loop = false;
    bool loop_after_tail = false;
    bool paused = false;
    int volume = -1;
    double last_position = 0;
  };

  struct Music {
    uint64_t voice = 0;  // 0: the music player is free
    bool paused = false;
    int volume = -1;
    double last_position = 0;
  };

  bool open = false;
  bool audio_subsystem_ours = false;
  bool mix_init_done = false;
  int frequency = k_frequency;
  int frame_bytes = 4;
  std::unordered_map<std::string, std::shared_ptr<Mix_Chunk>> chunks;  // null: cannot decode
  std::unordered_map<std::string, Mix_Music*> musics;                  // null: cannot stream
  std::unordered_map<uint64_t, Channel> playing;
  std::vector<bool> channel_taken;
  bool channels_exhausted_said = false;
  Music music;
  double last_clock = 0;

  ~Impl() { close(); }

  void close() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, c] : playing) {
      if (c.tail) Mix_FreeChunk(c.tail);
    }
    playing.clear();
    chunks.clear();
    for (auto& [path, m] : musics) {
      if (m) Mix_FreeMusic(m);
    }
    musics.clear();
    Mix_CloseAudio();
    if (mix_init_done) Mix_Quit();
    if (audio_subsystem_ours) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }

  // ---- Decoding ----------------------------------------------------------------------------
  std::shared_ptr<Mix_Chunk> chunk_for(AudioClip& clip) {
    if (const auto& native = clip.native()) {
      if (auto chunk = static_cast<const NativeSound*>(native.get())->chunk.lock()) return chunk;
    }
    if (clip.path().empty()) return nullptr;  // a made-up clip has nothing to play
    auto it = chunks.find(clip.path());
    if (it == chunks.end()) {
      std::shared_ptr<Mix_Chunk> chunk;
      if (Mix_Chunk* raw = Mix_LoadWAV(resolve_path(clip.path()).c_str())) {
        chunk.reset(raw, Mix_FreeChunk);
      } else {
        Log::warning("cannot decode sound " + clip.path() + ": " + Mix_GetError() +
                     " (it stays silent)");
      }
      it = chunks.emplace(clip.path(), std::move(chunk)).first;
    }
    if (!it->second) return nullptr;
    auto native = std::make_shared<NativeSound>();
    native->chunk = it->second;
    clip.set_native(std::move(native));
    clip.set_length(seconds_of(it->second->alen));
    return it->second;
  }

  Mix_Music* music_for(AudioClip& clip) {
    auto it = musics.find(clip.path());
    if (it == musics.end()) {
      Mix_Music* m = Mix_LoadMUS(resolve_path(clip.path()).c_str());
      if (!m) Log::warning("cannot stream " + clip.path() + ": " + Mix_GetError());
      it = musics.emplace(clip.path(), m).first;
    }
    return it->second;
  }

  double seconds_of(Uint32 bytes) const {
    return static_cast<double>(bytes) / (static_cast<double>(frequency) * frame_bytes);
  }

  // ---- Channels ----------------------------------------------------------------------------
  int take_channel() {
    auto free = std::find(channel_taken.begin(), channel_taken.end(), false);
    if (free == channel_taken.end()) {
      const int now = static_cast<int>(channel_taken.size());
      if (now >= k_max_channels) {
        if (!channels_exhausted_said) {
          channels_exhausted_said = true;
          Log::warning("more than " + std::to_string(k_max_channels) +
                       " sounds at once; the newest stay silent");
        }
        return -1;
      }
      const int grown = std::min(k_max_channels, now * 2);
      channel_taken.resize(static_cast<size_t>(Mix_AllocateChannels(grown)), false);
      free = std::find(channel_taken.begin(), channel_taken.end(), false);
      if (free == channel_taken.end()) return -1;
    }
    *free = true;
    return static_cast<int>(free - channel_taken.begin());
  }

  void release(Channel& c) {
    Mix_HaltChannel(c.channel);
    if (c.tail) Mix_FreeChunk(c.tail);
    c.tail = nullptr;
    channel_taken[static_cast<size_t>(c.channel)] = false;
  }

  /// Plays the voice's clip on its channel from the voice's position.
  void play_from(Channel& c, const AudioVoice& v) {
    if (c.tail) {
      Mix_HaltChannel(c.channel);
      Mix_FreeChunk(c.tail);
      c.tail = nullptr;
    }
    c.loop = v.loop;
    c.loop_after_tail = false;
    const Uint32 frame = static_cast<Uint32>(frame_bytes);
    const double length = seconds_of(c.chunk->alen);
    double position = v.position;
    if (v.loop && length > 0) position = std::fmod(position, length);
    const Uint32 offset =
        position > k_start_tolerance ? static_cast<Uint32>(position * frequency) * frame : 0;
    if (offset > 0 && offset < c.chunk->alen) {
      c.tail = Mix_QuickLoad_RAW(c.chunk->abuf + offset, c.chunk->alen - offset);
    }
    if (c.tail) {
      c.loop_after_tail = v.loop;
      Mix_PlayChannel(c.channel, c.tail, 0);
    } else {
      Mix_PlayChannel(c.channel, c.chunk.get(), v.loop ? -1 : 0);
    }
    c.last_position = v.position;
  }

  void start(const AudioVoice& v) {
    if (!v.clip) return;
    if (!v.one_shot && music.voice == 0 && v.clip->length() > k_music_seconds && start_music(v)) {
      return;
    }
    std::shared_ptr<Mix_Chunk> chunk = chunk_for(*v.clip);
    if (!chunk) return;
    const int channel = take_channel();
    if (channel < 0) return;
    Channel c;
    c.channel = channel;
    c.chunk = std::move(chunk);
    // Volume and pause first, so not one buffer plays loud or running.
    c.volume = mixer_volume(v.volume);
    Mix_Volume(channel, c.volume);
    play_from(c, v);
    if (v.paused) Mix_Pause(channel);
    c.paused = v.paused;
    playing.emplace(v.id, std::move(c));
  }

  static bool seeked(double last, double now, const AudioVoice& v, double dt, double length) {
    double drift = now - (last + (v.paused ? 0.0 : dt * v.pitch));
    if (v.loop && length > 0) drift = std::remainder(drift, length);
    return std::fabs(drift) > k_seek_tolerance;
  }

  void follow(Channel& c, const AudioVoice& v, double dt) {
    const double length = v.clip ? v.clip->length() : 0.0;
    if (v.loop != c.loop || seeked(c.last_position, v.position, v, dt, length)) {
      play_from(c, v);
      if (c.paused) Mix_Pause(c.channel);
    } else if (c.loop_after_tail && !Mix_Playing(c.channel)) {
      // The rest of the first pass is over: loop the whole clip from here on.
      Mix_FreeChunk(c.tail);
      c.tail = nullptr;
      c.loop_after_tail = false;
      Mix_PlayChannel(c.channel, c.chunk.get(), -1);
    }
    c.last_position = v.position;
    const int volume = mixer_volume(v.volume);
    if (volume != c.volume) Mix_Volume(c.channel, c.volume = volume);
    if (v.paused != c.paused) {
      if (v.paused) {
        Mix_Pause(c.channel);
      } else {
        Mix_Resume(c.channel);
      }
      c.paused = v.paused;
    }
  }

  // ---- Music -------------------------------------------------------------------------------
  bool start_music(const AudioVoice& v) {
    if (v.clip->path().empty()) return false;
    Mix_Music* m = music_for(*v.clip);
    if (!m) return false;
    music.volume = mixer_volume(v.volume);
    Mix_VolumeMusic(music.volume);
    if (Mix_PlayMusic(m, v.loop ? -1 : 0) != 0) {
      Log::warning("cannot play " + v.clip->path() + ": " + Mix_GetError());
      return false;
    }
    const double duration = Mix_MusicDuration(m);
    if (duration > 0) v.clip->set_length(duration);
    if (v.position > k_start_tolerance) Mix_SetMusicPosition(v.position);
    if (v.paused) Mix_PauseMusic();
    music.voice = v.id;
    music.paused = v.paused;
    music.last_position = v.position;
    return true;
  }

  void follow_music(const AudioVoice& v, double dt) {
    if (seeked(music.last_position, v.position, v, dt, v.clip ? v.clip->length() : 0.0)) {
      Mix_SetMusicPosition(v.position);
    }
    music.last_position = v.position;
    const int volume = mixer_volume(v.volume);
    if (volume != music.volume) Mix_VolumeMusic(music.volume = volume);
    if (v.paused != music.paused) {
      if (v.paused) {
        Mix_PauseMusic();
      } else {
        Mix_ResumeMusic();
      }
      music.paused = v.paused;
    }
  }

  // ---- The frame ---------------------------------------------------------------------------
  void update(Engine& engine) {
    AudioSystem& system = AudioSystem::of(engine);
    const double now = system.real_clock();
    const double dt = std::max(0.0, now - last_clock);
    last_clock = now;

    std::unordered_set<uint64_t> live;
    bool music_live = false;
    for (const AudioVoice& v : system.voices()) {
      live.insert(v.id);
      if (v.id == music.voice) {
        music_live = true;
        follow_music(v, dt);
      } else if (auto it = playing.find(v.id); it != playing.end()) {
        follow(it->second, v, dt);
      } else {
        start(v);
        music_live = music_live || v.id == music.voice;
      }
    }
    for (auto it = playing.begin(); it != playing.end();) {
      if (live.count(it->first)) {
        ++it;
        continue;
      }
      release(it->second);
      it = playing.erase(it);
    }
    if (music.voice != 0 && !music_live) {
      Mix_HaltMusic();
      music = Music{};
    }
  }
};

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) {}

MixerAudio::~MixerAudio() = default;

bool MixerAudio::open(std::string& error, bool muted) {
  Impl& s = *impl_;
  error.clear();
  if (muted || s.open) return true;  // --mute: the device stays closed and nothing plays
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no audio device (") + SDL_GetError() + "); the game runs silent";
      return false;
    }
    s.audio_subsystem_ours = true;
  }
  s.mix_init_done = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  if (Mix_OpenAudio(k_frequency, MIX_DEFAULT_FORMAT, k_output_channels, k_chunk_frames) != 0) {
    error =
        std::string("cannot open the audio device (") + Mix_GetError() + "); the game runs silent";
    if (s.mix_init_done) Mix_Quit();
    s.mix_init_done = false;
    if (s.audio_subsystem_ours) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audio_subsystem_ours = false;
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
    s.frequency = frequency;
    s.frame_bytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  }
  s.channel_taken.assign(static_cast<size_t>(Mix_AllocateChannels(k_first_channels)), false);
  s.open = true;
  return true;
}

void MixerAudio::update(Engine& engine) {
  if (impl_->open) impl_->update(engine);
}

}  // namespace ih
