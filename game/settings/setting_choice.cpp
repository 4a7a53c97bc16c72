/*
 * Steps through a list of values for one integer setting and mirrors the stored choice in labels
 * and button faces. The index is not kept here but worked out from the stored value by chosen, so
 * next, previous and refresh follow changes made elsewhere, which update notices by the settings
 * revision.
 */
#include "game/settings/setting_choice.h"

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/play_fx.h"
#include "game/state/player_settings.h"
#include "game/ui/scene_refs.h"

namespace ih {

void SettingChoice::bind(MessageTable& t) {
  t.on("next", &SettingChoice::next);
  t.on("previous", &SettingChoice::previous);
  t.on("choose", &SettingChoice::choose);
}

int SettingChoice::chosen() const {
  if (!key || values.empty()) return 0;
  const int stored = PlayerSettings::of(game_object().engine()).get(*key);
  int best = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] == stored) return static_cast<int>(i);
    // Takes the last lower value in list order, so the list must ascend for this to be the
    // nearest: with 0, 2, 5 and a stored 3 the result is index 1.
    if (values[i] < stored) best = static_cast<int>(i);
  }
  return best;
}

void SettingChoice::choose(int index) {
  if (!key || values.empty()) return;
  const int n = static_cast<int>(values.size());
  // Wraps both ways; adding n handles the negative remainder, so with three values -1 becomes 2
  // and 3 becomes 0.
  const int i = ((index % n) + n) % n;
  PlayerSettings::of(game_object().engine()).set(*key, values[static_cast<size_t>(i)]);
  ui::cue(play_fx::k_click);
  refresh();
}

void SettingChoice::next() { choose(chosen() + 1); }
void SettingChoice::previous() { choose(chosen() - 1); }

void SettingChoice::refresh() {
  revision_ = PlayerSettings::of(game_object().engine()).revision();
  const size_t i = static_cast<size_t>(chosen());
  if (Text* t = label.get(); t && i < names.size()) show_translated(*t, names[i]);
  for (size_t f = 0; f < faces.size(); ++f) {
    if (Image* face = faces[f].get()) face->color = f == i ? lit : unlit;
  }
  if (Text* d = description.get(); d && i < descriptions.size()) show_translated(*d, descriptions[i]);
}

void SettingChoice::update() {
  if (PlayerSettings::of(game_object().engine()).revision() != revision_) refresh();
}

}  // namespace ih
