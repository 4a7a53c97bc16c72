// The spoken cues' words: the subtitle file holds, for every voice the sound tool speaks, the
// very words it speaks; a cue's words stay on screen for the cue's length; a sound without
// words plays at the sound volume, a voice at the voice volume.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "game/audio/sound_bank.h"
#include "game/audio/subtitle_catalog.h"
#include "game/audio/voice_cues.h"
#include "game/data/game_catalogs.h"
#include "game/state/player_settings.h"

namespace ih {
namespace {

const std::filesystem::path k_source = IRONHOLLOW_SOURCE_DIR;

struct SpokenLine {
  std::string name;
  std::string words;
};

/// A line of the sound tool of the form `say NAME VOICE SPEED PITCH "TEXT"`, else nothing.
std::optional<SpokenLine> spoken_line(const std::string& line) {
  std::istringstream in(line);
  std::string say, name, voice;
  int speed = 0, pitch = 0;
  if (!(in >> say >> name >> voice >> speed >> pitch) || say != "say") return std::nullopt;
  std::string rest;
  std::getline(in >> std::ws, rest);
  if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"') return std::nullopt;
  std::string words = rest.substr(1, rest.size() - 2);
  if (words.find('"') != std::string::npos) return std::nullopt;
  return SpokenLine{name, words};
}

TEST(Subtitles, EveryVoiceOfTheSoundToolHasItsOwnWords) {
  const auto loaded = SubtitleCatalog::load(k_source / "data");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // say NAME VOICE SPEED PITCH "TEXT"
  std::ifstream tool(k_source / "tools" / "make_sounds");
  int voices = 0;
  for (std::string line; std::getline(tool, line);) {
    const auto spoken = spoken_line(line);
    if (!spoken) continue;
    ++voices;
    const std::string* words = loaded->words(spoken->name);
    ASSERT_NE(words, nullptr) << spoken->name << " has no subtitle";
    EXPECT_EQ(*words, spoken->words) << spoken->name;
  }
  EXPECT_GT(voices, 20);
  EXPECT_EQ(static_cast<int>(loaded->cues().size()), voices) << "a subtitle for a sound nobody speaks";
  // And each names a sound the game has.
  Engine engine{EngineOptions::quiet()};
  SoundBank::of(engine).set_folder(k_source / "data" / "audio");
  for (const auto& [name, words] : loaded->cues()) EXPECT_TRUE(SoundBank::of(engine).has(name)) << name;
}

TEST(Subtitles, AVoiceShowsItsWordsForItsLengthAtTheVoiceVolume) {
  Engine engine{EngineOptions::quiet()};
  ASSERT_EQ(GameCatalogs::of(engine).load(k_source / "data"), "");
  AudioSource& source = engine.create_object("Voice").add_component<AudioSource>();
  const AudioClipRef voice = AudioClip::create("open_fire", 1.5);
  const AudioClipRef shot = AudioClip::create("shot_rifle", 0.3);
  PlayerSettings::of(engine).set(keys::voice_value, 0.4f);

  play_cue(engine, source, shot, 1.0f);
  EXPECT_EQ(Subtitles::of(engine).current(), "");
  play_cue(engine, source, voice, 2.0f);
  const std::vector<AudioVoice> voices = source.voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].volume, 1.0f) << "a shot keeps the sound volume";
  EXPECT_FLOAT_EQ(voices[1].volume, 0.8f) << "the voice at the voice volume";
  EXPECT_EQ(Subtitles::of(engine).current(), "Open fire!");
  engine.advance(1.4);
  EXPECT_EQ(Subtitles::of(engine).current(), "Open fire!");
  engine.advance(0.2);
  EXPECT_EQ(Subtitles::of(engine).current(), "");
  // A silenced voice says nothing on screen either.
  PlayerSettings::of(engine).set(keys::voice_value, 0.0f);
  play_cue(engine, source, voice, 1.0f);
  EXPECT_EQ(Subtitles::of(engine).current(), "");
}

}  // namespace
}  // namespace ih
