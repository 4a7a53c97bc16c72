// The player's keys: defaults, rebinding a taken key (never two actions on one key), keys
// that keep their own jobs, stored bindings read back (a broken one falls back), and the
// prompts naming the keys or the gamepad's buttons.
#include "game/controls/key_bindings.h"

#include <gtest/gtest.h>

#include <string>

#include "game/controls/control_prompts.h"
#include "game/state/pref_keys.h"

namespace ih {
namespace {

using A = PlayerAction;
using K = KeyCode;

class KeyBindingsTest : public ::testing::Test {
 protected:
  KeyBindings& bindings() { return KeyBindings::of(engine); }
  std::string warnings() {
    std::string out;
    for (const LogLine& l : engine.log().lines()) {
      if (l.level == LogLevel::Warning) out += l.text + "\n";
    }
    return out;
  }
  Engine engine{EngineOptions::quiet()};
};

TEST_F(KeyBindingsTest, EveryActionStartsOnItsDefaultKeysAndNoKeyDoesTwo) {
  for (const ActionInfo& info : player_actions()) {
    EXPECT_EQ(bindings().keys(info.action), info.default_keys) << info.id;
    for (K key : info.default_keys) {
      if (key == K::None) continue;
      const auto holder = bindings().holder(key);
      ASSERT_TRUE(holder.has_value());
      EXPECT_EQ(holder->first, info.action) << info.id;
    }
  }
}

TEST_F(KeyBindingsTest, BindingATakenKeySwapsTheKeysOver) {
  struct Case {
    const char* what;
    A action;
    int slot;
    K key;
    std::optional<A> displaced;  // who lost the key
    K displaced_now;              // and what it has instead
  };
  const Case cases[] = {
      {"a free key", A::Jump, 1, K::F, std::nullopt, K::None},
      {"another action's key", A::Jump, 0, K::G, A::Grenade, K::Space},
      {"into an empty slot", A::Crouch, 1, K::R, A::Reload, K::None},
      {"the action's own other slot", A::MoveForward, 0, K::Up, A::MoveForward, K::W},
      {"a mouse side button", A::MedKit, 1, K::Mouse3, std::nullopt, K::None},
      {"the wheel", A::Weapon1, 1, K::WheelUp, A::NextWeapon, K::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bindings().reset_to_defaults();
    const K before = bindings().key(c.action, c.slot);
    const BindOutcome out = bindings().bind(c.action, c.slot, c.key);
    EXPECT_TRUE(out.bound);
    EXPECT_EQ(bindings().key(c.action, c.slot), c.key);
    EXPECT_EQ(out.displaced, c.displaced);
    if (c.displaced) {
      EXPECT_EQ(out.displaced_now, before);
      EXPECT_EQ(bindings().key(*c.displaced, out.displaced_slot), c.displaced_now);
    }
    // Whatever moved, every key is held by one action at most.
    for (int k = static_cast<int>(K::Escape); k <= static_cast<int>(K::JoystickDpadRight); ++k) {
      int holders = 0;
      for (const ActionInfo& info : player_actions()) {
        for (K held : bindings().keys(info.action)) holders += held == static_cast<K>(k);
      }
      EXPECT_LE(holders, 1) << "key " << k;
    }
  }
}

TEST_F(KeyBindingsTest, KeysWithTheirOwnJobsAndGamepadButtonsAreNotBound) {
  for (K key : {K::Escape, K::Return, K::BackQuote, K::LeftAlt, K::Backspace, K::JoystickButton0, K::JoystickDpadUp}) {
    const BindOutcome out = bindings().bind(A::Jump, 0, key);
    EXPECT_FALSE(out.bound) << static_cast<int>(key);
    EXPECT_EQ(bindings().key(A::Jump, 0), K::Space);
  }
  // Unbinding is binding nothing.
  EXPECT_TRUE(bindings().bind(A::Jump, 0, K::None).bound);
  EXPECT_EQ(bindings().key(A::Jump, 0), K::None);
  EXPECT_FALSE(bindings().holder(K::Space).has_value());
}

TEST_F(KeyBindingsTest, ABindingIsStoredAndReadBackAtTheNextStart) {
  bindings().bind(A::Jump, 0, K::G);
  EXPECT_EQ(engine.prefs().get_string(keys::binding("jump")), "G,None");
  EXPECT_EQ(engine.prefs().get_string(keys::binding("grenade")), "Space,None");
  EXPECT_FALSE(engine.prefs().has_key(keys::binding("reload")));  // untouched keys stay unwritten
  bindings().reload();
  EXPECT_EQ(bindings().key(A::Jump, 0), K::G);
  EXPECT_EQ(bindings().key(A::Grenade, 0), K::Space);
}

TEST_F(KeyBindingsTest, ABrokenStoredBindingFallsBackWithAWarning) {
  struct Case {
    const char* stored;
    K main, second;
  };
  const Case cases[] = {
      {"Nonsense,None", K::R, K::None},  // an unknown word: the default
      {"Escape", K::R, K::None},         // a reserved key: the default
      {"W,Q", K::R, K::Q},               // W is move forward's: the default
      {"", K::None, K::None},            // stored empty: unbound on purpose
      {"F", K::F, K::None},              // one word: the second slot empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine.prefs().set_string(keys::binding("reload"), c.stored);
    bindings().reload();
    EXPECT_EQ(bindings().key(A::Reload, 0), c.main);
    EXPECT_EQ(bindings().key(A::Reload, 1), c.second);
  }
  EXPECT_NE(warnings().find("\"bind_reload\" holds \"Nonsense,None\""), std::string::npos) << warnings();
  // A default already taken by an earlier action leaves the slot empty rather than shared.
  engine.prefs().set_string(keys::binding("move_forward"), "R,Up");
  engine.prefs().set_string(keys::binding("reload"), "Nonsense");
  bindings().reload();
  EXPECT_EQ(bindings().key(A::MoveForward, 0), K::R);
  EXPECT_EQ(bindings().key(A::Reload, 0), K::None);
}

TEST_F(KeyBindingsTest, PromptsNameTheKeysOrTheGamepadButtons) {
  const std::string line = "{move} move · {med_kit} med kit · {pause} pause · {weapon_7} · {nonsense}";
  EXPECT_EQ(fill_prompts(line, bindings(), InputDevice::KeyboardMouse),
            "WASD move · H med kit · P pause · 7 · {nonsense}");
  EXPECT_EQ(fill_prompts(line, bindings(), InputDevice::Gamepad),
            "left stick move · D-pad up med kit · Start pause · - · {nonsense}");
  // A rebinding shows at once; arrows on the move keys read as words.
  bindings().bind(A::MedKit, 0, K::Mouse3);
  bindings().bind(A::MoveForward, 0, K::Up);
  EXPECT_EQ(fill_prompts("{move} {med_kit}", bindings(), InputDevice::KeyboardMouse), "Up/A/S/D Mouse 4");
  bindings().bind(A::Pause, 0, K::None);
  EXPECT_EQ(action_prompt(bindings(), A::Pause, InputDevice::KeyboardMouse), "-");
}

}  // namespace
}  // namespace ih
