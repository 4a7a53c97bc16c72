// CallbackList: subscribers called in subscription order, unsubscribing (also during a call),
// and subscribers whose owner is gone skipped and dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"

namespace ih::test {
namespace {

struct Owner : Lifetime {
  void end() { end_lifetime(); }
};

TEST(CallbackList, CallsSubscribersInOrderAndStopsCallingUnsubscribedOnes) {
  CallbackList list;
  std::string heard;
  list.invoke();  // empty: nothing happens
  const auto a = list.subscribe([&] { heard += "a"; });
  CallbackList::Token b = 0;
  b = list.subscribe([&] {
    heard += "b";
    list.unsubscribe(b);  // once only
  });
  list.subscribe([&] { heard += "c"; });
  EXPECT_EQ(list.subscribe(nullptr), 0u);
  list.invoke();
  EXPECT_TRUE(list.unsubscribe(a));
  EXPECT_FALSE(list.unsubscribe(a));
  list.invoke();
  EXPECT_EQ(heard, "abcc");
  EXPECT_EQ(list.size(), 1);
}

TEST(CallbackList, ASubscriberRemovedByAnEarlierOneIsNotCalled) {
  CallbackList list;
  std::string heard;
  CallbackList::Token second = 0;
  list.subscribe([&] {
    heard += "1";
    list.unsubscribe(second);
  });
  second = list.subscribe([&] { heard += "2"; });
  list.invoke();
  EXPECT_EQ(heard, "1");
}

TEST(CallbackList, SubscribersOfAnOwnerThatIsGoneAreSkipped) {
  CallbackList list;
  Owner owner;
  int calls = 0;
  list.subscribe(owner, [&] { ++calls; });
  list.invoke();
  owner.end();
  EXPECT_EQ(list.size(), 0);
  list.invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ih::test
