#pragma once
// KeyBindings: which keyboard keys and mouse buttons do each player action, read from the
// preference store ("bind_" + action: two key words, "W,Up") when the engine first asks and
// written back on every change. A key does one action at most: binding a taken key moves
// the other action's key over (a swap), never two actions silently on one key.
#include <array>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/controls/player_action.h"

namespace ih {

/// What a change of binding did to another action.
struct BindOutcome {
  /// False when the key cannot be bound (reserved, or a gamepad button); nothing changed.
  bool bound = false;
  /// The action that held the key, now given the key this slot had (None: it lost it).
  std::optional<PlayerAction> displaced;
  int displaced_slot = 0;
  KeyCode displaced_now = KeyCode::None;
};

class KeyBindings : public EngineService {
 public:
  explicit KeyBindings(Engine& engine);
  static KeyBindings& of(Engine& engine) { return engine.service<KeyBindings>(); }

  /// Reads every binding again. An unknown word, a reserved key or a key taken by an
  /// earlier action is logged and read as that slot's default, or as unbound when the
  /// default is taken too.
  void reload();

  KeyCode key(PlayerAction action, int slot) const;
  std::array<KeyCode, k_binding_slots> keys(PlayerAction action) const;
  /// The action and slot holding `key`, if any.
  std::optional<std::pair<PlayerAction, int>> holder(KeyCode key) const;

  /// Binds `key` to the action's slot (KeyCode::None unbinds it) and stores it.
  BindOutcome bind(PlayerAction action, int slot, KeyCode key);
  /// Every action back on its default keys, stored.
  void reset_to_defaults();

  /// Whether one of the action's keys is held, went down or went up this frame.
  bool held(const InputState& in, PlayerAction action) const;
  bool pressed(const InputState& in, PlayerAction action) const;

  /// Goes up by one with every change.
  int revision() const { return revision_; }

 private:
  void store(PlayerAction action);

  Engine& engine_;
  std::array<std::array<KeyCode, k_binding_slots>, k_action_count> keys_{};
  int revision_ = 0;
};

}  // namespace ih
