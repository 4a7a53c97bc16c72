#pragma once
// KitHook: plugs one mission component into one of the kit's hooks (KitEvents) and unplugs it
// again only if the hook still holds that component's call, so a component that took the hook
// over later keeps it.
#include <functional>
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
  /// True when `hook` holds `owner`'s call. Kept out of line: inlined beside a hook that
  /// holds some other callable, GCC 12 warns falsely (-Wmaybe-uninitialized) inside
  /// std::function::target.
  [[gnu::noinline]] static bool holds(const Hook& hook, const void* owner) {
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
