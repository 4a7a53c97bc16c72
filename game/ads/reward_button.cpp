/*
 * Builds a styled button whose click sends the press message to its own object, where the reward
 * component receives it.
 */
#include "game/ads/reward_button.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ads/reward_video_interface.h"
#include "game/ui/ui_builders.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

// Video offers stand out from the screen's own buttons.
constexpr Color k_video_offer{0.20f, 0.50f, 0.62f, 0.95f};

}  // namespace

reward_video_interface& reward_button(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                                      Vec2 position, Vec2 size, const std::string& label) {
  Button& button = ui_button(engine, name, parent, anchor, position, size, label, {}, k_video_offer);
  Object& self = button.game_object();
  // The listener names only the object and the message, so the component can be added afterwards.
  // Until the caller sets a reward flag, a press does nothing.
  button.on_click.add_message_listener(self, reward_video_interface::k_double_coins_pressed);
  return self.add_component<reward_video_interface>();
}

}  // namespace ih
