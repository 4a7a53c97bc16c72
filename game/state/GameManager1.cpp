/*
 * Keeps the audio, language and menu switches as statics shared by the whole run. Creating the
 * component refreshes only the two mute flags from the saved preferences; the volumes and the
 * language number stay as they are.
 */
#include "game/state/GameManager1.h"

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace ih {

bool GameManager1::isMusicMute = false;
bool GameManager1::isSoundMute = false;
float GameManager1::music_volume = 0.0f;
float GameManager1::sound_volume = 0.0f;
int GameManager1::lang_int = 0;
bool GameManager1::make_weapon_selection = false;
float GameManager1::PLayerSen = 0.0f;

// Does not read the preferences: both mute flags stay false after a reset until awake runs again.
void GameManager1::reset_run_state() {
  isMusicMute = false;
  isSoundMute = false;
  music_volume = 0.0f;
  sound_volume = 0.0f;
  lang_int = 0;
  make_weapon_selection = false;
  PLayerSen = 0.0f;
}

void GameManager1::awake() {
  // Only the exact word "yes" mutes; absent reads as "no".
  isMusicMute = Prefs::get(keys::Music) == "yes";
  isSoundMute = Prefs::get(keys::Sound) == "yes";
}

// The engine argument goes unused because the fields are static.
void GameManager1::list_run_state(Engine&, StateListing& out) {
  auto add = [&](const char* field, const auto& value) {
    out.emplace_back(std::string("GameManager1.") + field, state_value(value));
  };
  add("isMusicMute", isMusicMute);
  add("isSoundMute", isSoundMute);
  add("music_volume", music_volume);
  add("sound_volume", sound_volume);
  add("lang_int", lang_int);
  add("make_weapon_selection", make_weapon_selection);
  add("PLayerSen", PLayerSen);
}

}  // namespace ih
