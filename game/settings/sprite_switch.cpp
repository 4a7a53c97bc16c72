#include "game/settings/sprite_switch.h"

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace ih {

void sprite_switch::bind(MessageTable& t) {
  t.on(k_sprite_swap, &sprite_switch::sprite_swap);
  t.on(k_sprite_swap2, &sprite_switch::sprite_swap2);
}

void sprite_switch::show_muted(bool muted) {
  if (Object* off = Off.get()) off->set_active(muted);
  if (Object* on = On.get()) on->set_active(!muted);
}

void sprite_switch::sprite_swap() { show_muted(Prefs::get(keys::Music) == "yes"); }

void sprite_switch::sprite_swap2() { show_muted(Prefs::get(keys::Sound) == "yes"); }

void sprite_switch::start() {
  // The sound rule runs last, so it wins on music buttons too.
  sprite_swap();
  sprite_swap2();
}

}  // namespace ih
