/*
 * Keeps subscribers in a vector in the order they were added and calls them from a copy, so
 * callbacks may change the list while it runs.
 */
#include "engine/core/callback_list.h"

#include <algorithm>

namespace ih {

CallbackList::Token CallbackList::add(Callback callback, std::weak_ptr<const void> owner, bool owned) {
  // Tokens start at 1, so unsubscribing with this 0 finds nothing and returns false.
  if (!callback) return 0;
  entries_.push_back({++last_, std::move(callback), std::move(owner), owned});
  return last_;
}

bool CallbackList::unsubscribe(Token token) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void CallbackList::invoke() {
  std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
  if (entries_.empty()) return;
  // A callback that adds or removes entries would invalidate iteration over entries_; subscribers
  // added meanwhile wait for the next invoke().
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot) {
    // A subscriber removed by an earlier one in this pass is not called.
    const bool still_there = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.token == e.token; });
    // Liveness is tested again because an earlier callback may have ended this owner.
    if (still_there && e.live()) e.callback();
  }
}

int CallbackList::size() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live(); }));
}

}  // namespace ih
