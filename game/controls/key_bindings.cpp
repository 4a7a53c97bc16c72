/*
 * Keeps a table of keys by action and slot, fills it from the preference store and writes an
 * action's row back whenever it changes. Loading and binding both look keys up through holder(),
 * which is how a key stays on one slot at a time. Input queries read the table directly, so a new
 * binding counts from the next query. The revision number rises after a load, a change or a reset,
 * and labels compare it to know when to redraw.
 */
#include "game/controls/key_bindings.h"

#include <string_view>

#include "engine/input/key_names.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {

constexpr char k_separator = ',';

// None passes, because binding None is how a slot is cleared.
bool bindable(KeyCode key) { return key == KeyCode::None || (!is_reserved_key(key) && !is_gamepad_key(key)); }

/// The words of a stored binding, one per slot ("" for a missing one).
std::array<std::string_view, k_binding_slots> split(std::string_view stored) {
  std::array<std::string_view, k_binding_slots> words{};
  for (size_t slot = 0; slot < words.size(); ++slot) {
    const size_t comma = stored.find(k_separator);
    words[slot] = stored.substr(0, comma);
    if (comma == std::string_view::npos) break;
    stored.remove_prefix(comma + 1);
  }
  return words;
}

}  // namespace

KeyBindings::KeyBindings(Engine& engine) : engine_(engine) { reload(); }

void KeyBindings::reload() {
  const PrefsStore& prefs = engine_.prefs();
  // Cleared first so that holder() sees just the keys read so far in this pass; old entries would
  // make keys look taken.
  for (auto& slots : keys_) slots.fill(KeyCode::None);
  // None is never taken, so many slots can be empty at once.
  const auto taken = [this](KeyCode key) { return key != KeyCode::None && holder(key).has_value(); };
  for (const ActionInfo& info : player_actions()) {
    const std::string name = keys::binding(info.id);
    if (!prefs.has_key(name)) {
      // Defaults go through the same check: if an earlier action was stored with R, Reload starts
      // without its default R.
      for (int slot = 0; slot < k_binding_slots; ++slot) {
        const KeyCode d = info.default_keys[static_cast<size_t>(slot)];
        keys_[static_cast<size_t>(info.action)][static_cast<size_t>(slot)] = taken(d) ? KeyCode::None : d;
      }
      continue;
    }
    const std::string stored = prefs.get_string(name);
    const auto words = split(stored);
    for (int slot = 0; slot < k_binding_slots; ++slot) {
      const KeyCode fallback = info.default_keys[static_cast<size_t>(slot)];
      const std::string_view word = words[static_cast<size_t>(slot)];
      // An empty word is a deliberately empty slot, not an error, and does not bring the default
      // back.
      std::optional<KeyCode> key = word.empty() ? std::optional<KeyCode>(KeyCode::None) : key_from_id(word);
      std::string problem;
      if (!key) problem = "names no key";
      else if (!bindable(*key)) problem = "is a key that cannot be bound";
      else if (taken(*key)) problem = "is taken by another action";
      if (!problem.empty()) {
        // With "W" stored for jump, W already belongs to move_forward, so the slot falls back to
        // Space, or to None if Space is gone too.
        key = taken(fallback) ? KeyCode::None : fallback;
        Log::warning("settings: \"" + name + "\" holds \"" + stored + "\", whose \"" + std::string(word) + "\" " +
                     problem + "; " + (*key == KeyCode::None ? std::string("left unbound") :
                                       "\"" + std::string(key_id(*key)) + "\" is used"));
      }
      keys_[static_cast<size_t>(info.action)][static_cast<size_t>(slot)] = *key;
    }
  }
  ++revision_;
}

KeyCode KeyBindings::key(PlayerAction action, int slot) const {
  if (slot < 0 || slot >= k_binding_slots) return KeyCode::None;
  return keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
}

std::array<KeyCode, k_binding_slots> KeyBindings::keys(PlayerAction action) const {
  return keys_[static_cast<size_t>(action)];
}

// None is held by nobody, although many slots contain it; without this check, unbinding would look
// like a swap.
std::optional<std::pair<PlayerAction, int>> KeyBindings::holder(KeyCode key) const {
  if (key == KeyCode::None) return std::nullopt;
  for (int a = 0; a < k_action_count; ++a) {
    for (int slot = 0; slot < k_binding_slots; ++slot) {
      if (keys_[static_cast<size_t>(a)][static_cast<size_t>(slot)] == key) return std::pair(static_cast<PlayerAction>(a), slot);
    }
  }
  return std::nullopt;
}

void KeyBindings::store(PlayerAction action) {
  const auto& slots = keys_[static_cast<size_t>(action)];
  std::string value;
  for (int slot = 0; slot < k_binding_slots; ++slot) {
    if (slot > 0) value += k_separator;
    value += key_id(slots[static_cast<size_t>(slot)]);
  }
  // The whole row is written, so a change to one slot also saves the other.
  engine_.prefs().set_string(keys::binding(action_info(action).id), value);
}

BindOutcome KeyBindings::bind(PlayerAction action, int slot, KeyCode key) {
  BindOutcome out;
  if (slot < 0 || slot >= k_binding_slots || !bindable(key)) return out;
  out.bound = true;
  KeyCode& mine = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  // Choosing the key the slot already has counts as bound, but stores nothing and leaves the
  // revision alone.
  if (mine == key) return out;
  // The holder must be found before this slot is overwritten. Binding R to Jump's first slot,
  // which holds Space, gives Space to Reload and reports Reload as displaced.
  if (const auto other = holder(key)) {
    // The other action takes the key this slot gives up, so nothing is left on two actions.
    keys_[static_cast<size_t>(other->first)][static_cast<size_t>(other->second)] = mine;
    out.displaced = other->first;
    out.displaced_slot = other->second;
    out.displaced_now = mine;
    // When both slots belong to the same action, the store below saves the pair.
    if (other->first != action) store(other->first);
  }
  mine = key;
  store(action);
  ++revision_;
  return out;
}

void KeyBindings::reset_to_defaults() {
  for (const ActionInfo& info : player_actions()) {
    // Copied without a taken check, so the default table itself must not repeat a key.
    keys_[static_cast<size_t>(info.action)] = info.default_keys;
    store(info.action);
  }
  ++revision_;
}

bool KeyBindings::held(const InputState& in, PlayerAction action) const {
  for (KeyCode k : keys_[static_cast<size_t>(action)]) {
    // Empty slots are skipped so that None is never asked of the input.
    if (k != KeyCode::None && in.get_key(k)) return true;
  }
  return false;
}

bool KeyBindings::pressed(const InputState& in, PlayerAction action) const {
  for (KeyCode k : keys_[static_cast<size_t>(action)]) {
    if (k != KeyCode::None && in.get_key_down(k)) return true;
  }
  return false;
}

}  // namespace ih
