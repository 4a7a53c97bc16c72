/*
 * Keeps three handler lists in one process-wide hub and calls them synchronously, in subscription
 * order, when an event is raised. One counter numbers the subscriptions of all three lists, so a
 * token identifies a single entry and unsubscribe can search the lists in turn. Nothing here
 * locks, so subscribing and raising belong on one thread.
 */
#include "game/loadout/bl_DamageDelegate.h"

#include <algorithm>
#include <vector>


namespace ih {

namespace {

template <class Handler>
struct Event {
  std::vector<std::pair<bl_DamageDelegate::Token, Handler>> handlers;

  bool remove(bl_DamageDelegate::Token token) {
    auto it = std::find_if(handlers.begin(), handlers.end(), [&](const auto& h) { return h.first == token; });
    if (it == handlers.end()) return false;
    handlers.erase(it);
    return true;
  }
  /// Calls the handlers present when raised, so one may unsubscribe itself meanwhile.
  template <class... Args>
  void raise(const Args&... args) const {
    if (handlers.empty()) return;
    // Iterating the live vector would break if a handler subscribed or unsubscribed. With the
    // copy, a handler added during a raise waits for the next one, while one removed during it may
    // still be called once.
    const auto snapshot = handlers;
    for (const auto& h : snapshot) h.second(args...);
  }
};

struct Hub {
  bl_DamageDelegate::Token last = 0;
  Event<bl_DamageDelegate::IndicatorHandler> indicator;
  Event<bl_DamageDelegate::DamageHandler> damage;
  Event<bl_DamageDelegate::DieHandler> die;
};

// Never destroyed: an engine in static storage ends after the statics made during its run,
// and its overlays still unsubscribe then.
Hub& hub() {
  static auto* h = new Hub;
  return *h;
}

}  // namespace

bl_DamageDelegate::Token bl_DamageDelegate::subscribe_indicator(IndicatorHandler handler) {
  // An empty std::function throws when called, so it is refused here and the caller gets 0.
  if (!handler) return 0;
  // The counter is raised before use, so the first token is 1 and 0 stays free to mean no
  // subscription.
  hub().indicator.handlers.emplace_back(++hub().last, std::move(handler));
  return hub().last;
}

bl_DamageDelegate::Token bl_DamageDelegate::subscribe_damage(DamageHandler handler) {
  if (!handler) return 0;
  hub().damage.handlers.emplace_back(++hub().last, std::move(handler));
  return hub().last;
}

bl_DamageDelegate::Token bl_DamageDelegate::subscribe_die(DieHandler handler) {
  if (!handler) return 0;
  hub().die.handlers.emplace_back(++hub().last, std::move(handler));
  return hub().last;
}

bool bl_DamageDelegate::unsubscribe(Token token) {
  if (token == 0) return false;
  // The || stops at the first list that held the token; as tokens are not shared between lists, no
  // other entry can match.
  return hub().indicator.remove(token) || hub().damage.remove(token) || hub().die.remove(token);
}

int bl_DamageDelegate::indicator_handlers() { return static_cast<int>(hub().indicator.handlers.size()); }
int bl_DamageDelegate::damage_handlers() { return static_cast<int>(hub().damage.handlers.size()); }
int bl_DamageDelegate::die_handlers() { return static_cast<int>(hub().die.handlers.size()); }

void bl_DamageDelegate::NewEntry(const bl_IndicatorInfo& _info) { hub().indicator.raise(_info); }
void bl_DamageDelegate::OnDamage(const bl_DamageInfo& info) { hub().damage.raise(info); }
void bl_DamageDelegate::OnDie() { hub().die.raise(); }

// The token counter is left running, so an old token still held by a component cannot match a
// subscription made after the reset.
void bl_DamageDelegate::reset_run_state() {
  hub().indicator.handlers.clear();
  hub().damage.handlers.clear();
  hub().die.handlers.clear();
}

}  // namespace ih
