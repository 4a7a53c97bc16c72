/*
 * Checks how a named message reaches the components of an object. Each receiving class links names
 * to its methods in bind; send_message looks for the name on the target's components, passes the
 * argument on and returns how many received it. Listener notes its calls as text, so one
 * comparison covers both the method chosen and the value that arrived. Failed sends are checked
 * through the engine's log.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ih::test {
namespace {

// Receives every argument type; counts calls per operation.
class Listener : public Component {
  IH_COMPONENT(Listener)
  std::vector<std::string> calls;

  void ping() { calls.push_back("ping"); }
  void flag(bool v) { calls.push_back(std::string("flag ") + (v ? "true" : "false")); }
  void count(int v) { calls.push_back("count " + std::to_string(v)); }
  // std::to_string prints six decimals, so 0.5f is noted as "scale 0.500000", the form the table
  // of cases expects.
  void scale(float v) { calls.push_back("scale " + std::to_string(v)); }
  void label(const std::string& v) { calls.push_back("label " + v); }
  void target(Object* o) { calls.push_back("target " + (o ? o->name() : std::string("null"))); }
  // Runs as far as the co_await when the message is sent; the second note is added only once
  // engine time has moved past the wait.
  Routine wait_then_note() {
    calls.push_back("routine begun");
    co_await seconds(0.1f);
    calls.push_back("routine done");
  }

 private:
  // The parameter type of each method decides which arguments its name accepts, so changing a
  // signature here also changes the conversion and error cases tested below.
  static void bind(MessageTable& t) {
    t.on("ping", &Listener::ping);
    t.on("flag", &Listener::flag);
    t.on("count", &Listener::count);
    t.on("scale", &Listener::scale);
    t.on("label", &Listener::label);
    t.on("target", &Listener::target);
    t.on("wait_then_note", &Listener::wait_then_note);
  }
};

// Shares one operation name with Listener, to see both receive it.
class OtherListener : public Component {
  IH_COMPONENT(OtherListener)
  int pings = 0;
  void ping() { ++pings; }
  static void bind(MessageTable& t) { t.on("ping", &OtherListener::ping); }
};

// Binds no operation, so it must add nothing to the count of receivers.
class Silent : public Component {
  IH_COMPONENT(Silent)
};

class MessageTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the engine must come first, then the
  // target it creates, then the listener added to that target.
  Engine engine{quiet_options()};
  Object& target = engine.create_object("target");
  Listener& listener = target.add_component<Listener>();
};

TEST_F(MessageTest, ReachesEveryComponentWithTheOperation) {
  target.add_component<Silent>();
  OtherListener& other = target.add_component<OtherListener>();
  // Three components are on the object, but only two bind "ping".
  EXPECT_EQ(target.send_message("ping"), 2);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"ping"});
  EXPECT_EQ(other.pings, 1);
}

TEST_F(MessageTest, ArgumentsOfEachType) {
  Object& other = engine.create_object("other");
  struct Case {
    const char* message;
    MessageArg arg;
    std::string expected;
  };
  const Case cases[] = {
      {"flag", true, "flag true"},
      {"count", 42, "count 42"},
      {"scale", 0.5f, "scale 0.500000"},
      {"scale", 3, "scale 3.000000"},  // an int widens to a float parameter
      {"label", std::string("1"), "label 1"},
      {"target", Ref<Object>(other), "target other"},
      {"ping", 5, "ping"},  // an operation without a parameter ignores the argument
  };
  for (const Case& c : cases) {
    // Listener gathers calls across sends; clearing per row lets the size check prove that this
    // message made exactly one call.
    listener.calls.clear();
    target.send_message(c.message, c.arg);
    ASSERT_EQ(listener.calls.size(), 1u) << c.message;
    EXPECT_EQ(listener.calls[0], c.expected);
  }
}

TEST_F(MessageTest, WrongArgumentTypeIsLoggedAndNotCalled) {
  target.send_message("count", std::string("x"));
  EXPECT_TRUE(listener.calls.empty());
  // The text names the operation, the component, the expected type and the type received, so
  // rewording the log entry breaks this check.
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "count: Listener expects a int argument, got string"));
}

TEST_F(MessageTest, RequiredReceiverMissingLogsTheError) {
  Object& empty = engine.create_object("empty");
  EXPECT_EQ(empty.send_message("Click"), 0);
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "SendMessage Click has no receiver!"));
  // Removes the first send's error, which also contains "Click" and would make the last check
  // fail.
  engine.log().clear();
  EXPECT_EQ(empty.send_message("Click", {}, SendOptions::DontRequireReceiver), 0);
  EXPECT_FALSE(engine.log().contains("Click"));
}

TEST_F(MessageTest, InactiveObjectHasNoReceiversButDisabledComponentsDo) {
  // Disabling a component does not cut it off from messages; deactivating its object does. The
  // single noted call at the end is the one made while disabled.
  listener.set_enabled(false);
  EXPECT_EQ(target.send_message("ping"), 1);
  target.set_active(false);
  EXPECT_EQ(target.send_message("ping", {}, SendOptions::DontRequireReceiver), 0);
  EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(MessageTest, OperationReturningARoutineStartsIt) {
  target.send_message("wait_then_note");
  EXPECT_EQ(listener.calls, std::vector<std::string>{"routine begun"});
  // 0.2 s is well past the routine's 0.1 s wait, so the result does not hang on the exact frame in
  // which it resumes.
  engine.advance(0.2);
  EXPECT_EQ(listener.calls.back(), "routine done");
}

TEST_F(MessageTest, NamesResolveToTheSameIdOnce) {
  // One id is made from a literal and one from a std::string; they must compare equal because the
  // text is the same.
  const MessageId a("some_unusual_message"), b(std::string("some_unusual_message"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.name(), "some_unusual_message");
  const auto names = listener.class_info().messages.names();
  EXPECT_NE(std::find(names.begin(), names.end(), "wait_then_note"), names.end());
}

TEST_F(MessageTest, NullTargetCountsAsMissingReceiver) {
  // The free function accepts a null target, which a member call could not, and reports it with
  // the same error as an object without a receiver.
  EXPECT_EQ(send_message(nullptr, "ping"), 0);
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "SendMessage ping has no receiver!"));
}

}  // namespace
}  // namespace ih::test
