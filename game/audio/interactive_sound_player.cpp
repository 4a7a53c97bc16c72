/*
 * Turns named messages into voice lines and effects on one audio source. Most handlers check the
 * sound switch, pick a clip or draw one from a pool, and pass it to shot, which plays it through
 * play_cue. Spoken orders go through play_spoken instead, which keeps at most one line waiting
 * while another plays, using current_clip, queued_clip and is_queued as its shared state. The
 * source is looked up in start, and cues depend on that having run.
 */
#include "game/audio/interactive_sound_player.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/audio/voice_cues.h"
#include "game/state/GameManager1.h"

namespace ih {

// Senders reach the handlers by these strings, so renaming a method is harmless but changing a
// string cuts off whoever sends it.
void interactive_sound_player::bind(MessageTable& t) {
  using S = interactive_sound_player;
  t.on("play_enemy_die_sound", &S::play_enemy_die_sound);
  t.on("play_mans_left", &S::play_mans_left);
  t.on("play_fail", &S::play_fail);
  t.on("play_success", &S::play_success);
  t.on("play_looser", &S::play_looser);
  t.on(k_play_mission_accomplished, &S::play_mission_accomplished);
  t.on("play_open_fire", &S::play_open_fire);
  t.on("play_random_military_sound", &S::play_random_military_sound);
  t.on("play_request_air_support", &S::play_request_air_support);
  t.on("play_under_heavyfire", &S::play_under_heavyfire);
  t.on("play_spotted_sound", &S::play_spotted_sound);
  t.on(k_play_generic_mission_fail, &S::play_generic_mission_fail);
  t.on("play_wave_sound", &S::play_wave_sound);
  t.on("play_youare_notforjob", &S::play_youare_notforjob);
  t.on("play_you_spotted", &S::play_you_spotted);
  t.on("play_youare_notgood", &S::play_youare_notgood);
  t.on("play_dont_waste_bulet", &S::play_dont_waste_bulet);
  t.on("play_golden_shot", &S::play_golden_shot);
  t.on("play_head_shot", &S::play_head_shot);
  t.on("play_kill_em_all", &S::play_kill_em_all);
  t.on("play_kill_them_all", &S::play_kill_them_all);
  t.on("play_shoot_for_head", &S::play_shoot_for_head);
  t.on("play_try_again", &S::play_try_again);
  t.on("try_some_othertime", &S::try_some_othertime);
  t.on("barrel_shot_sound", &S::barrel_shot_sound);
  t.on("play_fire_sound", &S::play_fire_sound);
  t.on("heli_destroy_sound_func", &S::heli_destroy_sound_func);
}

// The tag lets other objects find this player without holding a reference to it.
void interactive_sound_player::awake() {
  game_object().set_tag(k_tag);
}

void interactive_sound_player::start() {
  audio_player = Ref<AudioSource>(get_component<AudioSource>());
}

// ---- Helpers -----------------------------------------------------------------------------

void interactive_sound_player::shot(const AudioClipRef& clip, float volume_scale) {
  AudioSource* source = audio_player.get();
  if (!source || !clip) return;
  play_cue(game_object().engine(), *source, clip, volume_scale);
}

// The upper bound of the integer range is exclusive: a pool of 4 draws an index from 0 to 3. An
// empty pool gives null without using up a random number.
AudioClipRef interactive_sound_player::draw(const std::vector<AudioClipRef>& pool) const {
  if (pool.empty()) return nullptr;
  return pool[static_cast<size_t>(Random::range(0, static_cast<int>(pool.size())))];
}

void interactive_sound_player::shot_random(const std::vector<AudioClipRef>& pool,
                                           float volume_scale) {
  if (pool.empty()) return;
  shot(draw(pool), volume_scale);
}

// Tells whether the source as a whole is busy, not which clip it is playing.
bool interactive_sound_player::source_playing() const {
  const AudioSource* source = audio_player.get();
  return source && source->is_playing();
}

// Plays a line at once or, if one is still sounding and the waiting place is free, holds it back.
// For example, with a 4 second line started at 0 and another requested at 1, the second starts at
// 5. A third requested in between finds the place taken, plays immediately and becomes the current
// clip. Muted requests are dropped, not remembered.
void interactive_sound_player::play_spoken(const AudioClipRef& clip) {
  if (GameManager1::isSoundMute) return;
  if (current_clip && source_playing() && !is_queued) {
    queued_clip = clip;
    is_queued = true;
    // The wait is the whole length of the cue started last, not what is left of it.
    start_routine(play_queued_after(current_clip->length()));
    return;
  }
  current_clip = clip;
  shot(current_clip, generic_vol);
}

// Frees the waiting place before playing, so the next request can queue behind this line. Making
// it the current clip means that request waits by this line's length.
Routine interactive_sound_player::play_queued_after(double seconds) {
  co_await ih::seconds(static_cast<float>(seconds));
  is_queued = false;
  current_clip = queued_clip;
  shot(current_clip, generic_vol);
}

// ---- Cues --------------------------------------------------------------------------------

void interactive_sound_player::play_enemy_die_sound() {
  if (GameManager1::isSoundMute) return;
  shot_random(enemy_die_sound, 5.0f);
}

void interactive_sound_player::play_mans_left(int no) {
  if (GameManager1::isSoundMute) return;
  // The number is used directly as the index, so 5 entries accept 0 to 4. An entry that exists but
  // has no clip is reported the same way as a number out of range.
  if (no < 0 || no >= static_cast<int>(mans_left.size()) || !mans_left[static_cast<size_t>(no)]) {
    Log::warning("check mans left array! there is a problem");
    return;
  }
  shot(mans_left[static_cast<size_t>(no)], generic_vol);
}

void interactive_sound_player::play_fail() {
  if (GameManager1::isSoundMute) return;
  shot(fail_music, 1.0f);
}

void interactive_sound_player::play_success() {
  if (GameManager1::isSoundMute) return;
  shot(success_music, 1.0f);
}

void interactive_sound_player::play_looser() {
  if (GameManager1::isSoundMute) return;
  shot(looser, 1.0f);
}

void interactive_sound_player::play_mission_accomplished() {
  if (GameManager1::isSoundMute) return;
  shot_random(mission_accom, 5.0f);
}

void interactive_sound_player::play_open_fire() {
  // No mute check is needed here, since play_spoken makes it before touching the queue.
  play_spoken(open_fire);
}

// Despite the name there is no draw: a single clip is played each time.
void interactive_sound_player::play_random_military_sound() {
  if (GameManager1::isSoundMute) return;
  shot(random_military_sound, 1.0f);
}

void interactive_sound_player::play_request_air_support() {
  if (GameManager1::isSoundMute) return;
  shot(request_air_support, 1.0f);
}

void interactive_sound_player::play_under_heavyfire() {
  play_spoken(you_not_forjob);
  if (GameManager1::isSoundMute) return;
  shot(under_heavy_fire, 1.0f);
}

void interactive_sound_player::play_spotted_sound() {
  play_spoken(spotted_sound);
  if (GameManager1::isSoundMute) return;
  shot(spotted_sound, 1.0f);
}

void interactive_sound_player::play_generic_mission_fail() {
  if (GameManager1::isSoundMute) return;
  shot_random(generic_mission_fail, 2.0f);
}

void interactive_sound_player::play_wave_sound() {
  // The draw happens even when muted, so the random sequence does not depend on the switch.
  const AudioClipRef clip = draw(wave_sounds);
  if (GameManager1::isSoundMute) return;
  shot(clip, 2.0f);
}

void interactive_sound_player::play_youare_notforjob() {
  play_spoken(you_not_forjob);
}

void interactive_sound_player::play_you_spotted() {
  if (GameManager1::isSoundMute) return;
  shot_random(you_are_spotted, 2.0f);
}

void interactive_sound_player::play_youare_notgood() {
  play_spoken(you_are_notgood);
}

void interactive_sound_player::play_dont_waste_bulet() {
  if (GameManager1::isSoundMute) return;
  shot_random(dont_waste_bullet, 2.0f);
}

void interactive_sound_player::play_golden_shot() {
  if (GameManager1::isSoundMute) return;
  // A busy source drops this cue instead of queueing it, so it doesn't sound over another one.
  if (source_playing()) return;
  shot_random(golden_bullet, 2.0f);
}

void interactive_sound_player::play_head_shot() {
  if (GameManager1::isSoundMute) return;
  shot(head_shot, 1.0f);
}

void interactive_sound_player::play_kill_em_all() {
  if (GameManager1::isSoundMute) return;
  shot_random(kill_them_all, 2.0f);
}

// Two message names lead to the same pool, so a change to one cue changes both.
void interactive_sound_player::play_kill_them_all() {
  play_kill_em_all();
}

void interactive_sound_player::play_shoot_for_head() {
  play_spoken(shoot_for_head);
}

void interactive_sound_player::play_try_again() {
  play_spoken(try_again);
}

void interactive_sound_player::try_some_othertime() {
  play_spoken(try_some_time);
}

void interactive_sound_player::barrel_shot_sound() {
  if (GameManager1::isSoundMute) return;
  shot(barrel_blast, 1.0f);
}

void interactive_sound_player::play_fire_sound() {
  if (GameManager1::isSoundMute) return;
  // Drawn before the one in three decision, so each unmuted call takes two random numbers whether
  // or not it is heard. Moving it below the test would shift the random sequence for later draws.
  const float volume = Random::range(0.01f, 0.5f);
  // One call in three is heard.
  if (Random::range(0, 3) != 0) return;
  shot(fire_sound, volume);
}

void interactive_sound_player::heli_destroy_sound_func() {
  if (GameManager1::isSoundMute) return;
  shot(heli_destroy_sound, 3.0f);
}

}  // namespace ih
