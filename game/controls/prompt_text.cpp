/*
 * Rewrites a label's text from a wording with {action} slots. A refresh picks the wording for the
 * last used device, translates it if it has words of its own, then fills in the control names.
 * Each update compares the device and binding revision with those of the last refresh and rewrites
 * only on a difference.
 */
#include "game/controls/prompt_text.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/controls/control_prompts.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

PromptText& PromptText::add(Text& label, std::string keyboard, std::string gamepad) {
  PromptText& p = label.game_object().add_component<PromptText>();
  p.text = Ref<Text>(label);
  p.keyboard = std::move(keyboard);
  p.gamepad = std::move(gamepad);
  p.refresh();
  return p;
}

// "Press {jump}" leaves "Press " to be judged, while "{med_kit}" leaves nothing.
bool prompt_has_words(const std::string& wording) {
  std::string outside;
  bool in_slot = false;
  for (char c : wording) {
    if (c == '{') in_slot = true;
    else if (c == '}') in_slot = false;
    else if (!in_slot) outside += c;
  }
  return shows_words(outside);
}

const std::string& PromptText::wording(InputDevice device) const {
  const bool pad = (always_gamepad || prompts_for_gamepad(device)) && !gamepad.empty();
  return pad ? gamepad : keyboard;
}

void PromptText::refresh() {
  Engine& engine = game_object().engine();
  const KeyBindings& bindings = KeyBindings::of(engine);
  // Noted before the early return, so a missing label does not cause a refresh on every update.
  device_ = engine.input().last_device();
  revision_ = bindings.revision();
  if (!text) text = Ref<Text>(get_component<Text>());
  Text* t = text.get();
  if (!t) return;
  const std::string& shown = wording(device_);
  const InputDevice filled = always_gamepad ? InputDevice::Gamepad : device_;
  // Translation comes first because the wording with its slots still unfilled is the lookup key.
  t->text = fill_prompts(prompt_has_words(shown) ? Language_Changer_Manager::translate(shown) : shown, bindings, filled);
}

void PromptText::update() {
  Engine& engine = game_object().engine();
  if (engine.input().last_device() != device_ || KeyBindings::of(engine).revision() != revision_) refresh();
}

}  // namespace ih
