#include "platform/sdl/audio/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

// The mixer runs on SDL's dummy audio driver: a real device as far as the mixer can tell,
// with no sound card. Channel state is read back through the mixer's own queries.
namespace ih::test {
namespace {

namespace fs = std::filesystem;

/// Writes a 16-bit PCM sine tone.
void write_wav(const fs::path& path, double seconds, int rate = 44100, int channels = 2) {
  const auto frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t data_bytes = frames * static_cast<uint32_t>(channels) * 2u;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440.0 / rate));
    for (int c = 0; c < channels; ++c) u16(static_cast<uint16_t>(s));
  }
}

class MixerAudioTest : public ::testing::Test {
 protected:
  MixerAudioTest() : engine(quiet()) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("ih_mixer_" + std::to_string(getpid()) + "_" + info->name());
    fs::create_directories(dir);
    tone = (dir / "tone.wav").string();
    write_wav(tone, 3.0);
  }
  ~MixerAudioTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }
  void open_device() {
    std::string error;
    ASSERT_TRUE(audio.open(error, false)) << error;
    ASSERT_TRUE(error.empty());
    // The mixer stamps a pause with SDL's millisecond clock, and a stamp of 0 reads as no
    // pause: let the clock leave its first millisecond.
    while (SDL_GetTicks() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  AudioSource& speaker(AudioClipRef clip) {
    auto& s = engine.create_object("Speaker").add_component<AudioSource>();
    s.play_on_awake = false;
    s.clip = std::move(clip);
    return s;
  }
  /// One frame as the window runs it: the engine's frame, then the mixer catches up.
  void frame() {
    engine.step_frame();
    audio.update(engine);
  }
  /// Bytes one second of sound takes in the device's format.
  static double bytes_per_second() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  }
  static Uint32 channel_bytes(int channel) {
    Mix_Chunk* chunk = Mix_GetChunk(channel);
    return chunk ? chunk->alen : 0;
  }

  Engine engine;
  MixerAudio audio;
  fs::path dir;
  std::string tone;
};

TEST_F(MixerAudioTest, ChannelsFollowTheVoicesOfSources) {
  open_device();
  // The table's length was a guess: decoding puts the file's own in its place.
  AudioClipRef clip = AudioClip::from_file("tone", tone, 2.5);
  AudioSource& source = speaker(clip);
  frame();
  EXPECT_EQ(Mix_Playing(-1), 0);

  source.play();
  frame();
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(channel_bytes(0), 3.0 * bytes_per_second());  // a frame old: from the start
  EXPECT_NEAR(clip->length(), 3.0, 1e-3);
  EXPECT_TRUE(clip->native());

  source.play_one_shot(clip, 0.5f);
  source.play_one_shot(clip, 0.5f);
  frame();
  EXPECT_EQ(Mix_Playing(-1), 3);

  source.set_volume(0.5f);
  frame();
  EXPECT_EQ(Mix_Volume(0, -1), 64);  // the main clip
  EXPECT_EQ(Mix_Volume(1, -1), 32);  // a one-shot at half of that
  source.mute = true;
  frame();
  EXPECT_EQ(Mix_Volume(0, -1) + Mix_Volume(1, -1) + Mix_Volume(2, -1), 0);

  source.pause();
  frame();
  EXPECT_EQ(Mix_Paused(-1), 3);
  source.unpause();
  frame();
  EXPECT_EQ(Mix_Paused(-1), 0);

  source.stop();
  frame();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, AFileIsDecodedOnceForEveryClipOfIt) {
  open_device();
  speaker(AudioClip::from_file("a", tone, 3.0)).play();
  speaker(AudioClip::from_file("b", tone, 3.0)).play();
  frame();
  ASSERT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(Mix_GetChunk(0), Mix_GetChunk(1));
}

TEST_F(MixerAudioTest, VoicesSeenPartWayStartFromTheirPosition) {
  open_device();
  AudioSource& source = speaker(AudioClip::from_file("tone", tone, 3.0));
  source.play();
  engine.run_frames(30);  // the mixer hears of it only now, half a second in
  frame();
  const double full = 3.0 * bytes_per_second();
  EXPECT_NEAR(channel_bytes(0), full - 31.0 / 60.0 * bytes_per_second(), 8.0);

  // A jump in the clip restarts the channel where the source now is.
  source.set_time(2.0);
  frame();
  EXPECT_NEAR(channel_bytes(0), full - (2.0 + 1.0 / 60.0) * bytes_per_second(), 8.0);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioTest, ALoopJoinedLatePlaysTheRestThenTheWholeClip) {
  open_device();
  const std::string short_tone = (dir / "short.wav").string();
  write_wav(short_tone, 0.5);
  AudioSource& source = speaker(AudioClip::from_file("short", short_tone, 0.5));
  source.set_loop(true);
  source.play();
  engine.run_frames(24);
  frame();
  const double full = 0.5 * bytes_per_second();
  EXPECT_LT(channel_bytes(0), full * 0.25);
  // The device plays in real time; give it the rest of the pass (a busy machine may take
  // longer than the 83 ms of sound left).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (channel_bytes(0) != full && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    frame();
  }
  EXPECT_EQ(channel_bytes(0), full);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioTest, ManyOneShotsOverlapBeyondTheFirstChannels) {
  open_device();
  AudioClipRef clip = AudioClip::from_file("tone", tone, 3.0);
  AudioSource& source = speaker(clip);
  for (int i = 0; i < 100; ++i) source.play_one_shot(clip);
  frame();
  EXPECT_EQ(Mix_Playing(-1), 100);
  EXPECT_GE(Mix_AllocateChannels(-1), 100);
}

TEST_F(MixerAudioTest, LongClipsStreamAsMusic) {
  open_device();
  const std::string long_tone = (dir / "long.wav").string();
  write_wav(long_tone, 21.0, 8000, 1);
  AudioSource& source = speaker(AudioClip::from_file("theme", long_tone, 21.0));
  source.play();
  frame();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  source.stop();
  frame();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudioTest, BadFilesStaySilentAndAreReportedOnce) {
  open_device();
  const fs::path corrupt = dir / "corrupt.wav";
  {
    static const char junk[] = "RIFF\x10\0\0\0WAVEjunkjunkjunk";
    std::ofstream(corrupt, std::ios::binary).write(junk, sizeof junk - 1);
  }
  speaker(AudioClip::from_file("gone", (dir / "missing.wav").string(), 1.0)).play();
  speaker(AudioClip::from_file("bad", corrupt.string(), 1.0)).play();
  speaker(AudioClip::create("made up", 1.0)).play();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(Mix_Playing(-1), 0);
  int reports = 0;
  for (const LogLine& line : engine.log().lines()) {
    reports += line.text.find("cannot decode sound") != std::string::npos;
  }
  EXPECT_EQ(reports, 2);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "missing.wav"));
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "corrupt.wav"));
}

TEST_F(MixerAudioTest, MutedKeepsTheDeviceClosed) {
  std::string error;
  EXPECT_TRUE(audio.open(error, true));
  EXPECT_TRUE(error.empty());
  AudioClipRef clip = AudioClip::from_file("tone", tone, 3.0);
  speaker(clip).play();
  frame();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(clip->native());  // nothing was even decoded
}

TEST_F(MixerAudioTest, NoDeviceMeansASilentGameNotAFailure) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::string error;
  EXPECT_FALSE(audio.open(error, false));
  EXPECT_FALSE(error.empty());
  AudioSource& source = speaker(AudioClip::from_file("tone", tone, 3.0));
  source.play();
  frame();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(source.is_playing());  // the engine's clip timing goes on without a device
}

}  // namespace
}  // namespace ih::test
