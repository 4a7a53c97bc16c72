/*
 * Runs a timed chooser whose open state is the object's own active state. Enabling it blocks
 * damage, reselects the stored loadout and schedules OFFLoadOut; button messages call
 * OnLoadOutsPanels meanwhile, and OFFLoadOut lifts the protection, arms the stored choice and
 * deactivates the object. The preference is the link between choosing and closing: no member holds
 * the selection.
 */
#include "game/loadout/LodoutHandler.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_hook.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/state/pref_keys.h"

namespace ih {

// These names are what buttons and the timed invoke use to reach the methods, so a renamed entry
// must change at its callers too.
void LodoutHandler::bind(MessageTable& t) {
  t.on("OnLoadOutsPanels", &LodoutHandler::OnLoadOutsPanels);
  t.on("OFFLoadOut", &LodoutHandler::OFFLoadOut);
}

void LodoutHandler::awake() {
  Ref<LodoutHandler> self(this);
  // The kit asks only in team deathmatch; while the panel is open the player is protected.
  KitHook<bool()>::plug(game_object().engine().service<KitEvents>().player_can_get_damage, this, [self] {
    const LodoutHandler* h = self.get();
    return !h || h->PlayerCanGetDamage;
  });
}

void LodoutHandler::on_destroy() {
  if (auto* events = game_object().engine().find_service<KitEvents>()) {
    KitHook<bool()>::unplug(events->player_can_get_damage, this);
  }
}

void LodoutHandler::on_enable() {
  PlayerCanGetDamage = false;
  OnLoadOutsPanels(Prefs::get(keys::SelectedLoadOut));
  // A panel opened again before the last close ran gets its full time.
  cancel_invoke("OFFLoadOut");
  invoke("OFFLoadOut", TimerForLoadOut);
}

// Starts from the panel count and lowers it to each other non-empty array: 3 panels, 3 buttons and
// 2 HUD weapon sets give 2. With no panels the count is 0, and valid_loadout then answers 0 for
// whatever it is given.
int LodoutHandler::loadout_count() const {
  int count = static_cast<int>(PanelsOfLoadOut.size());
  auto limit = [&count](size_t n) {
    if (n > 0) count = std::min(count, static_cast<int>(n));
  };
  limit(LoadOutButtons.size());
  if (const InGameGUI* gui = InGameGuiScript.get()) limit(gui->WeaponButtons.size());
  return count;
}

int LodoutHandler::valid_loadout(int n) const { return n >= 0 && n < loadout_count() ? n : 0; }

int LodoutHandler::stored_loadout() {
  const int stored = Prefs::get(keys::SelectedLoadOut);
  const int n = valid_loadout(stored);
  if (n != stored) {
    Log::warning("LodoutHandler: stored loadout " + std::to_string(stored) + " is not one of the " +
                 std::to_string(loadout_count()) + " loadouts; loadout 0 is used");
    // Writing the corrected number back means the warning is not repeated at the next read.
    Prefs::set(keys::SelectedLoadOut, n);
  }
  return n;
}

void LodoutHandler::OnLoadOutsPanels(int PrNum) {
  const int n = valid_loadout(PrNum);
  if (n != PrNum) {
    Log::warning("LodoutHandler: loadout " + std::to_string(PrNum) + " is not one of the " +
                 std::to_string(loadout_count()) + " loadouts; loadout 0 is used");
  }
  // Everything is switched off and deselected first, so the previous choice needs no tracking and
  // picking the same loadout twice ends in the same state.
  for (const auto& panel : PanelsOfLoadOut) {
    if (Object* p = panel.get()) p->set_active(false);
  }
  for (const auto& button : LoadOutButtons) {
    Image* face = button ? button->get_component<Image>() : nullptr;
    if (!face) continue;
    face->sprite = DeSelectedImage;
    if (DeSelectedImage) face->set_native_size();
  }
  // Stored before the HUD refresh at the end, which is passed no number.
  Prefs::set(keys::SelectedLoadOut, n);
  const auto index = static_cast<size_t>(n);
  // Still needed after validation: the fallback 0 is out of range when the array is empty.
  if (index < PanelsOfLoadOut.size()) {
    if (Object* p = PanelsOfLoadOut[index].get()) p->set_active(true);
  }
  if (index < LoadOutButtons.size()) {
    if (Image* face = LoadOutButtons[index] ? LoadOutButtons[index]->get_component<Image>() : nullptr) {
      face->sprite = SelectedImage;
      if (SelectedImage) face->set_native_size();
    }
  }
  if (InGameGUI* gui = InGameGuiScript.get()) gui->UpdateLoadOutGui();
}

void LodoutHandler::OFFLoadOut() {
  PlayerCanGetDamage = true;
  // Loadouts count from 0 and weapons from 1 here, so loadout 0 arms weapon 1. The stored number
  // is checked again because the preference may have changed since it was selected.
  if (WeaponHolder* weapons = PlayerWeaponScript.get()) weapons->WeaponButtonPressed(stored_loadout() + 1);
  game_object().set_active(false);
}

}  // namespace ih
