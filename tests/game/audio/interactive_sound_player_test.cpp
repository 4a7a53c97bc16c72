/*
 * Triggers the cues of interactive_sound_player, by message or direct call, and reads the result
 * from the voices and the one-shot counter of its audio source. Spoken cues share a single waiting
 * place: one requested while another is speaking is held back, whereas battle cues sound at once.
 * The timing tests advance the engine in fixed frames and look just before and just after a cue is
 * due. The later tests cover clip and volume for a table of cues, bad or empty clip lists, and the
 * random draws, which are either pinned by a seed or judged over many calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/audio/interactive_sound_player.h"
#include "game/state/GameManager1.h"

namespace ih::test {
namespace {

// Fixed 1/60 s frames: N frames are N/60 s of both game and audio time.
class VoiceCueTest : public ::testing::Test {
 protected:
  VoiceCueTest() : engine(EngineOptions::quiet()) {
    Object& o = engine.create_object("Voice");
    source = &o.add_component<AudioSource>();
    source->play_on_awake = false;
    player = &o.add_component<interactive_sound_player>();
    engine.step_frame();  // start takes the source
  }
  // Converts seconds to whole frames. Adding 0.5 rounds to the nearest one, so a product a hair
  // below 18 for 0.3 s is not cut to 17.
  void seconds(double s) { engine.run_frames(static_cast<int>(s * 60.0 + 0.5)); }
  /// Names of the clips sounding now, in start order.
  std::vector<std::string> sounding() const {
    std::vector<std::string> names;
    for (const AudioVoice& v : source->voices()) names.push_back(v.clip->name());
    return names;
  }
  void send(const char* message) { player->game_object().send_message(message); }

  Engine engine;
  AudioSource* source = nullptr;
  interactive_sound_player* player = nullptr;
  AudioClipRef two_s = AudioClip::create("two_s", 2.0);
  AudioClipRef one_s = AudioClip::create("one_s", 1.0);
  AudioClipRef half_s = AudioClip::create("half_s", 0.5);
};

TEST_F(VoiceCueTest, TagsItsObjectAndTakesItsSource) {
  EXPECT_EQ(engine.find_with_tag("interactive_sound"), &player->game_object());
  EXPECT_EQ(player->audio_player.get(), source);
}

// open_fire starts at 0 and the second request comes at 0.5 s, so that cue is due at 0.5 + 2.0 =
// 2.5 s. At 2.25 s the source is silent and the cue still waits; at 2.55 s it has started.
TEST_F(VoiceCueTest, SecondSpokenCueWaitsTheFirstClipsFullLengthAfterItsRequest) {
  player->open_fire = two_s;
  player->shoot_for_head = one_s;
  send("play_open_fire");
  EXPECT_EQ(sounding(), std::vector<std::string>{"two_s"});
  seconds(0.5);
  send("play_shoot_for_head");
  EXPECT_TRUE(player->cue_waiting());
  EXPECT_EQ(source->one_shots_played(), 1);

  // The first clip ends 1.5 s after the request, but the wait is its whole 2 s length.
  seconds(1.75);
  EXPECT_TRUE(sounding().empty());
  EXPECT_EQ(source->one_shots_played(), 1);
  seconds(0.3);
  EXPECT_EQ(sounding(), std::vector<std::string>{"one_s"});
  EXPECT_FALSE(player->cue_waiting());
  EXPECT_EQ(player->last_spoken(), one_s);
}

// Only one cue can wait. With that place taken, the third request is not queued behind it but
// plays over the first. The waiting cue, asked for at 0.25 s, is due at 2.25 s: the checks fall at
// 2.15 s, with two one-shots started, and at 2.35 s, with three.
TEST_F(VoiceCueTest, ThirdSpokenCuePlaysAtOnceOverTheFirstAndTheWaitingOneFollows) {
  player->open_fire = two_s;
  player->shoot_for_head = one_s;
  player->try_again = half_s;
  send("play_open_fire");
  seconds(0.25);
  send("play_shoot_for_head");
  send("play_try_again");
  EXPECT_EQ(sounding(), (std::vector<std::string>{"two_s", "half_s"}));
  EXPECT_EQ(player->last_spoken(), half_s);

  // The queued cue still waits the length of the clip that was current when it queued.
  seconds(1.9);
  EXPECT_EQ(source->one_shots_played(), 2);
  seconds(0.2);
  EXPECT_EQ(source->one_shots_played(), 3);
  EXPECT_EQ(player->last_spoken(), one_s);
}

TEST_F(VoiceCueTest, SpokenCueAfterTheLastHasFinishedPlaysAtOnce) {
  player->open_fire = half_s;
  player->try_again = one_s;
  send("play_open_fire");
  seconds(0.6);
  send("play_try_again");
  EXPECT_FALSE(player->cue_waiting());
  EXPECT_EQ(sounding(), std::vector<std::string>{"one_s"});
}

TEST_F(VoiceCueTest, OtherCuePlayingDoesNotHoldBackTheFirstSpokenCue) {
  // Nothing spoken yet: a sounding battle cue does not make the first spoken one wait.
  player->head_shot = two_s;
  player->open_fire = one_s;
  send("play_head_shot");
  send("play_open_fire");
  EXPECT_FALSE(player->cue_waiting());
  EXPECT_EQ(sounding(), (std::vector<std::string>{"two_s", "one_s"}));
}

struct CueCase {
  const char* message;
  const char* clip;  // the one clip expected last
  float volume_scale;
  int shots;         // one-shots started by the cue
};

TEST_F(VoiceCueTest, EachCuePlaysItsClipAtItsVolumeAndNothingWhileTheSoundIsOff) {
  // One distinct clip per slot; pools of one, so the random draw is fixed.
  std::map<std::string, AudioClipRef> clips;
  auto c = [&](const char* name) { return clips[name] = AudioClip::create(name, 0.2); };
  player->enemy_die_sound = {c("enemy_die")};
  player->fail_music = c("fail_music");
  player->success_music = c("success_music");
  player->looser = c("looser");
  player->mission_accom = {c("mission_accom")};
  player->open_fire = c("open_fire");
  player->random_military_sound = c("random_military");
  player->request_air_support = c("request_air_support");
  player->under_heavy_fire = c("under_heavy_fire");
  player->you_not_forjob = c("you_not_forjob");
  player->spotted_sound = c("spotted");
  player->generic_mission_fail = {c("generic_fail")};
  player->wave_sounds = {c("wave")};
  player->you_are_spotted = {c("you_spotted")};
  player->you_are_notgood = c("not_good");
  player->dont_waste_bullet = {c("dont_waste")};
  player->golden_bullet = {c("golden")};
  player->head_shot = c("head_shot");
  player->kill_them_all = {c("kill_all")};
  player->shoot_for_head = c("shoot_for_head");
  player->try_again = c("try_again");
  player->try_some_time = c("try_some_time");
  player->barrel_blast = c("barrel");
  player->heli_destroy_sound = c("heli");

  const CueCase cases[] = {
      {"play_enemy_die_sound", "enemy_die", 5, 1},
      {"play_fail", "fail_music", 1, 1},
      {"play_success", "success_music", 1, 1},
      {"play_looser", "looser", 1, 1},
      {"play_mission_accomplished", "mission_accom", 5, 1},
      {"play_open_fire", "open_fire", 1, 1},
      {"play_random_military_sound", "random_military", 1, 1},
      {"play_request_air_support", "request_air_support", 1, 1},
      {"play_under_heavyfire", "under_heavy_fire", 1, 2},
      {"play_spotted_sound", "spotted", 1, 2},
      {"play_generic_mission_fail", "generic_fail", 2, 1},
      {"play_wave_sound", "wave", 2, 1},
      {"play_youare_notforjob", "you_not_forjob", 1, 1},
      {"play_you_spotted", "you_spotted", 2, 1},
      {"play_youare_notgood", "not_good", 1, 1},
      {"play_dont_waste_bulet", "dont_waste", 2, 1},
      {"play_golden_shot", "golden", 2, 1},
      {"play_head_shot", "head_shot", 1, 1},
      {"play_kill_em_all", "kill_all", 2, 1},
      {"play_kill_them_all", "kill_all", 2, 1},
      {"play_shoot_for_head", "shoot_for_head", 1, 1},
      {"play_try_again", "try_again", 1, 1},
      {"try_some_othertime", "try_some_time", 1, 1},
      {"barrel_shot_sound", "barrel", 1, 1},
      {"heli_destroy_sound_func", "heli", 3, 1},
  };
  for (const CueCase& cue : cases) {
    SCOPED_TRACE(cue.message);
    // 0.5 s outlasts the 0.2 s clips. The silence matters for the golden shot as well, which is
    // skipped while the source is busy.
    seconds(0.5);  // everything before has ended, so no spoken cue waits
    GameManager1::isSoundMute = true;
    const int before = source->one_shots_played();
    send(cue.message);
    EXPECT_EQ(source->one_shots_played(), before);
    GameManager1::isSoundMute = false;
    send(cue.message);
    ASSERT_EQ(source->one_shots_played(), before + cue.shots);
    const std::vector<AudioVoice> voices = source->voices();
    ASSERT_FALSE(voices.empty());
    // Voices are listed in start order, so the last is the newest. For play_under_heavyfire that
    // is the fire line, started after the job line.
    EXPECT_EQ(voices.back().clip->name(), cue.clip);
    EXPECT_FLOAT_EQ(voices.back().volume, cue.volume_scale);
  }
}

TEST_F(VoiceCueTest, UnderHeavyFireSpeaksTheJobLineThroughTheQueueAndTheFireLineAtOnce) {
  player->open_fire = two_s;
  player->you_not_forjob = one_s;
  player->under_heavy_fire = half_s;
  send("play_open_fire");
  // The job line finds open_fire speaking and has to wait, while the fire line skips the queue, so
  // two_s and half_s are the clips that sound.
  send("play_under_heavyfire");
  EXPECT_TRUE(player->cue_waiting());
  EXPECT_EQ(sounding(), (std::vector<std::string>{"two_s", "half_s"}));
}

TEST_F(VoiceCueTest, MansLeftPlaysTheEntryAtTheIndexAndLogsAProblemOtherwise) {
  // Slot 0 is left null: index 0 is within the array but holds no clip, 3 equals its size and -1
  // lies below it. All three have to end in the log message and start nothing.
  player->mans_left = {nullptr, one_s, half_s};
  player->play_mans_left(2);
  EXPECT_EQ(sounding(), std::vector<std::string>{"half_s"});
  for (int bad : {0, 3, -1}) {
    SCOPED_TRACE(bad);
    engine.log().clear();
    const int before = source->one_shots_played();
    player->play_mans_left(bad);
    EXPECT_EQ(source->one_shots_played(), before);
    EXPECT_TRUE(engine.log().contains("check mans left array! there is a problem"));
  }
}

TEST_F(VoiceCueTest, GoldenShotIsSkippedWhileTheSourceIsPlaying) {
  player->golden_bullet = {half_s};
  player->head_shot = one_s;
  player->play_head_shot();
  player->play_golden_shot();
  EXPECT_EQ(source->one_shots_played(), 1);
  // 1.1 s is enough for the 1 s head shot to end, after which the same call does play.
  seconds(1.1);
  player->play_golden_shot();
  EXPECT_EQ(sounding(), std::vector<std::string>{"half_s"});
}

TEST_F(VoiceCueTest, EmptyMissionAccomplishedPoolPlaysNothing) {
  player->mission_accom.clear();
  player->play_mission_accomplished();
  EXPECT_EQ(source->one_shots_played(), 0);
}

TEST_F(VoiceCueTest, WaveSoundDrawsItsIndexEvenWhenMuted) {
  player->wave_sounds = {one_s, half_s, two_s};
  // A seed whose first two draws differ, so a skipped draw shows in the clip heard.
  uint32_t seed = 1;
  // The muted call should use up the first draw and the audible one the second. If the muted call
  // returned before drawing, the audible one would get the first draw, and that would go unnoticed
  // if both were equal.
  int second = 0;
  for (;; ++seed) {
    engine.random().seed(seed);
    const int first = engine.random().range(0, 3);
    second = engine.random().range(0, 3);
    if (first != second) break;
  }
  // The search has advanced the generator, so it is set back to the start of the found seed before
  // the player draws.
  engine.random().seed(seed);
  GameManager1::isSoundMute = true;
  player->play_wave_sound();
  GameManager1::isSoundMute = false;
  player->play_wave_sound();
  ASSERT_EQ(source->voices().size(), 1u);
  EXPECT_EQ(source->voices()[0].clip, player->wave_sounds[static_cast<size_t>(second)]);
}

TEST_F(VoiceCueTest, FireSoundIsHeardOnAboutAThirdOfCallsAtAQuietRandomVolume) {
  // The 10 s clip and the absence of frames keep each started voice in the list, so its size is
  // the number of shots heard.
  player->fire_sound = AudioClip::create("shot", 10.0);
  constexpr int k_calls = 3000;
  for (int i = 0; i < k_calls; ++i) player->play_fire_sound();
  const std::vector<AudioVoice> voices = source->voices();
  const int heard = static_cast<int>(voices.size());
  // 3000 calls at one in three give 1000 on average with a standard deviation of about 26, so the
  // limits of 880 and 1120 lie more than four deviations away and chance alone hardly reaches
  // them.
  EXPECT_GT(heard, k_calls / 3 - 120);
  EXPECT_LT(heard, k_calls / 3 + 120);
  float lowest = 1.0f, highest = 0.0f;
  for (const AudioVoice& v : voices) {
    lowest = std::min(lowest, v.volume);
    highest = std::max(highest, v.volume);
  }
  EXPECT_GE(lowest, 0.01f);
  EXPECT_LE(highest, 0.5f);
  // The volumes may lie between 0.01 and 0.5, a span of 0.49, and roughly a thousand draws have to
  // cover more than 0.4 of it.
  EXPECT_GT(highest - lowest, 0.4f);  // spread over the range, not one fixed volume
}

}  // namespace
}  // namespace ih::test
