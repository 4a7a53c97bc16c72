/*
 * Checks who may plug, run and empty a shared std::function hook, with each owner known by its
 * address. The hook stays a plain std::function that the tests call directly, while plug,
 * plug_if_empty, unplug and holds take that hook and an owner pointer. Separate tests cover a
 * takeover, a hook assigned without an owner, and a call with an argument and a result.
 */
#include "game/kit/kit_hook.h"

#include <gtest/gtest.h>

#include <functional>

namespace ih {
namespace {

using VoidHook = KitHook<void()>;

TEST(KitHook, UnpluggingLeavesAHookAnotherComponentTookOver) {
  std::function<void()> hook;
  // Both hold 0, so it is their addresses that tell the two owners apart.
  const int first = 0, second = 0;  // stand-ins for two components
  int first_calls = 0, second_calls = 0;
  VoidHook::plug(hook, &first, [&] { ++first_calls; });
  VoidHook::plug(hook, &second, [&] { ++second_calls; });  // a later component takes it over

  VoidHook::unplug(hook, &first);
  ASSERT_TRUE(static_cast<bool>(hook)) << "the first component's unplug must not empty the second's hook";
  hook();
  EXPECT_EQ(first_calls, 0);
  EXPECT_EQ(second_calls, 1);
  EXPECT_FALSE(VoidHook::holds(hook, &first));
  EXPECT_TRUE(VoidHook::holds(hook, &second));

  VoidHook::unplug(hook, &second);
  EXPECT_FALSE(static_cast<bool>(hook)) << "the owner's own unplug empties it";
}

TEST(KitHook, AHookSetWithoutAnOwnerIsNeverTakenOrCleared) {
  int calls = 0;
  std::function<void()> hook = [&] { ++calls; };  // set by the kit itself, not through KitHook
  const int component = 0;
  EXPECT_FALSE(VoidHook::plug_if_empty(hook, &component, [] {}));
  VoidHook::unplug(hook, &component);
  EXPECT_FALSE(VoidHook::holds(hook, &component));
  ASSERT_TRUE(static_cast<bool>(hook));
  hook();
  EXPECT_EQ(calls, 1);

  std::function<void()> empty;
  EXPECT_TRUE(VoidHook::plug_if_empty(empty, &component, [&] { calls += 10; }));
  empty();
  // The 1 from the first hook plus 10 from this one: the newly plugged callable ran exactly once.
  EXPECT_EQ(calls, 11);
}

TEST(KitHook, ArgumentsAndResultsPassThroughThePluggedCall) {
  std::function<bool(int)> hook;
  const int component = 0;
  KitHook<bool(int)>::plug(hook, &component, [](int damage) { return damage > 10; });
  EXPECT_TRUE(hook(11));
  EXPECT_FALSE(hook(10));
}

}  // namespace
}  // namespace ih
