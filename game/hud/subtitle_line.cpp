/*
 * Each frame brings the subtitle label into line with the cue now spoken and the player's subtitle
 * setting.
 */
#include "game/hud/subtitle_line.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/audio/voice_cues.h"
#include "game/state/player_settings.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

void SubtitleLine::update() {
  Engine& engine = game_object().engine();
  const std::string& now = Subtitles::of(engine).current();
  const bool shown = PlayerSettings::of(engine).subtitles() && !now.empty();
  if (Text* t = words.get(); t && shown && shown_ != now) {
    show_translated(*t, now);
    // Recorded only after the label took the words, so a missing label is filled once it appears.
    shown_ = now;
  }
  if (Object* o = line.get(); o && o->active_self() != shown) o->set_active(shown);
}

}  // namespace ih
