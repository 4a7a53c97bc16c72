#pragma once
// UiEvent: the listener list behind a button's on_click or a slider's on_value_changed.
// Listeners are added and removed one by one through the id add_listener returns; invoking
// runs a snapshot, so a listener may remove itself (or others) or add new ones mid-call:
// the change takes effect from the next invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/message.h"
#include "engine/core/object.h"

namespace ih {

/// Identifies one listener of one UiEvent; 0 is never handed out.
using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Where a listener added by add_message_listener sends its message, so a check can find
  /// bindings whose target has no receiver for it.
  struct MessageBinding {
    Ref<Object> target;
    MessageId message;
  };

  /// Adds a listener; returns the id that removes it.
  ListenerId add_listener(Listener listener) {
    const ListenerId id = ++last_id_;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }

  /// Adds a listener that sends `message` to `target` (as a scene builder binds a button to
  /// an operation). A destroyed target is skipped. With no fixed argument, a one-argument
  /// event passes its own value (a slider's new value) as the message argument.
  ListenerId add_message_listener(Object& target, MessageId message, MessageArg fixed = {}) {
    Ref<Object> ref(target);
    const ListenerId id = add_listener([ref, message, fixed](Args... args) {
      Object* o = ref.get();
      if (!o) return;
      if constexpr (sizeof...(Args) == 1) {
        if (std::holds_alternative<std::monostate>(fixed)) {
          o->send_message(message, MessageArg(args...), SendOptions::DontRequireReceiver);
          return;
        }
      }
      o->send_message(message, fixed, SendOptions::DontRequireReceiver);
    });
    bindings_.push_back({id, MessageBinding{ref, message}});
    return id;
  }

  /// Removes one listener; false when the id is unknown (already removed).
  bool remove_listener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == id) {
        listeners_.erase(it);
        std::erase_if(bindings_, [id](const auto& binding) { return binding.first == id; });
        return true;
      }
    }
    return false;
  }

  void remove_all_listeners() {
    listeners_.clear();
    bindings_.clear();
  }
  int listener_count() const { return static_cast<int>(listeners_.size()); }
  /// The message listeners present, in the order they were added.
  std::vector<MessageBinding> message_bindings() const {
    std::vector<MessageBinding> out;
    for (const auto& binding : bindings_) out.push_back(binding.second);
    return out;
  }

  /// Calls every listener present when the call began, in the order they were added.
  void invoke(Args... args) {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) (*entry.second)(args...);
  }

 private:
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners_;
  std::vector<std::pair<ListenerId, MessageBinding>> bindings_;
  ListenerId last_id_ = 0;
};

}  // namespace ih
