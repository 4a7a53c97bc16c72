#include "game/state/GameManager1.h"

#include "engine/core/run_state.h"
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

namespace {
void list_fields(StateListing& out) {
  auto add = [&](const char* field, const auto& value) {
    out.emplace_back(std::string("GameManager1.") + field, state_value(value));
  };
  add("isMusicMute", GameManager1::isMusicMute);
  add("isSoundMute", GameManager1::isSoundMute);
  add("music_volume", GameManager1::music_volume);
  add("sound_volume", GameManager1::sound_volume);
  add("lang_int", GameManager1::lang_int);
  add("make_weapon_selection", GameManager1::make_weapon_selection);
  add("PLayerSen", GameManager1::PLayerSen);
}
const RunState::Registrar k_registrar(&GameManager1::reset_run_state, &list_fields);
}  // namespace

}  // namespace ih
