#include "game/controls/prompt_text.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/controls/control_prompts.h"

namespace ih {

PromptText& PromptText::add(Text& label, std::string keyboard, std::string gamepad) {
  PromptText& p = label.game_object().add_component<PromptText>();
  p.text = Ref<Text>(label);
  p.keyboard = std::move(keyboard);
  p.gamepad = std::move(gamepad);
  p.refresh();
  return p;
}

void PromptText::refresh() {
  Engine& engine = game_object().engine();
  const KeyBindings& bindings = KeyBindings::of(engine);
  device_ = engine.input().last_device();
  revision_ = bindings.revision();
  if (!text) text = Ref<Text>(get_component<Text>());
  Text* t = text.get();
  if (!t) return;
  const bool pad = prompts_for_gamepad(device_) && !gamepad.empty();
  t->text = fill_prompts(pad ? gamepad : keyboard, bindings, device_);
}

void PromptText::update() {
  Engine& engine = game_object().engine();
  if (engine.input().last_device() != device_ || KeyBindings::of(engine).revision() != revision_) refresh();
}

}  // namespace ih
