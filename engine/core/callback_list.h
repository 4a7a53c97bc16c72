#pragma once
// CallbackList: an ordered list of subscribers to one event with no argument and no result.
// Subscribers are called in the order they subscribed; an empty list is skipped. A subscriber
// tied to an owner (a component, say) is skipped and dropped once the owner is gone, so a list
// never calls into a destroyed object even when the owner forgot to unsubscribe.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ih {

class CallbackList {
 public:
  /// Identifies one subscription; 0 is never handed out.
  using Token = uint64_t;
  using Callback = std::function<void()>;

  /// Adds a subscriber that lives as long as the list (or until unsubscribed).
  Token subscribe(Callback callback) { return add(std::move(callback), {}, false); }
  /// Adds a subscriber that is dropped once `owner` has ended (a component's lifetime token).
  template <class Owner>
  Token subscribe(const Owner& owner, Callback callback) {
    return add(std::move(callback), owner.lifetime_token(), true);
  }
  /// Ends a subscription; false when the token is unknown.
  bool unsubscribe(Token token);
  /// Calls every live subscriber present when invoked, in subscription order; one may
  /// unsubscribe itself (or others) meanwhile.
  void invoke();
  /// Live subscribers.
  int size() const;
  bool empty() const { return size() == 0; }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    Token token;
    Callback callback;
    std::weak_ptr<const void> owner;
    bool owned;
    bool live() const { return !owned || !owner.expired(); }
  };
  Token add(Callback callback, std::weak_ptr<const void> owner, bool owned);

  std::vector<Entry> entries_;
  Token last_ = 0;
};

}  // namespace ih
