#pragma once
// KitHook: plugs one mission component into one of the kit's hooks (KitEvents) and unplugs it
// again only if the hook still holds that component's call, so a component that took the hook
// over later keeps it.
#include <functional>
#include <typeinfo>
#include <utility>

namespace ih {

template <class Signature>
class KitHook;

template <class R, class... Args>
class KitHook<R(Args...)> {
 public:
  using Hook = std::function<R(Args...)>;

  /// Sets `hook` to `call`, remembering `owner`.
  static void plug(Hook& hook, const void* owner, Hook call) { hook = Call{owner, std::move(call)}; }
  /// Sets `hook` to `call` only while it is empty; true when it was plugged.
  static bool plug_if_empty(Hook& hook, const void* owner, Hook call) {
    if (hook) return false;
    plug(hook, owner, std::move(call));
    return true;
  }
  /// Empties `hook` when it still holds `owner`'s call.
  static void unplug(Hook& hook, const void* owner) {
    if (holds(hook, owner)) hook = nullptr;
  }
  /// True when `hook` holds `owner`'s call.
  static bool holds(const Hook& hook, const void* owner) {
    // Asking for the target only once its type is known to be ours keeps GCC's
    // -Wmaybe-uninitialized quiet about a hook that holds some other callable.
    if (hook.target_type() != typeid(Call)) return false;
    const Call* mine = hook.template target<Call>();
    return mine && mine->owner == owner;
  }

 private:
  struct Call {
    const void* owner;
    Hook call;
    R operator()(Args... args) const { return call(std::forward<Args>(args)...); }
  };
};

}  // namespace ih
