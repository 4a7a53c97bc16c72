#pragma once
// Per-class facts the engine needs about a component: its name, its table of named
// operations (messages, delayed calls, console) and which frame callbacks it overrides.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/message.h"
#include "engine/routine/routine.h"

namespace ih {

class Component;
class Object;

namespace message_detail {
template <class A>
std::optional<std::remove_cvref_t<A>> arg_as(const MessageArg& arg) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, float>) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, Object*>) {
    if (auto* r = std::get_if<Ref<Object>>(&arg)) return r->get();
    return std::nullopt;
  } else {
    if (auto* v = std::get_if<D>(&arg)) return *v;
    return std::nullopt;
  }
}
template <class A>
const char* arg_type_name() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return "bool";
  else if constexpr (std::is_same_v<D, int>) return "int";
  else if constexpr (std::is_same_v<D, float>) return "float";
  else if constexpr (std::is_same_v<D, std::string>) return "string";
  else return "obj";
}
void report_bad_argument(const Component& self, MessageId name, const char* wanted,
                         const MessageArg& got);
void start_returned_routine(Component& self, Routine routine);

template <class U, class R>
void finish_call(U& self, R&& result) {
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>) {
    start_returned_routine(self, std::move(result));
  } else {
    (void)result;
  }
}
}  // namespace message_detail

/// Name → operation table of one component class. Operations take no argument or one of the
/// message argument types; an operation returning a Routine is started as a routine.
class MessageTable {
 public:
  using Handler = std::function<void(Component&, const MessageArg&)>;

  template <class U, class R>
  void on(MessageId name, R (U::*fn)()) {
    set(name, [fn](Component& c, const MessageArg&) {
      U& self = static_cast<U&>(c);
      if constexpr (std::is_void_v<R>) (self.*fn)();
      else message_detail::finish_call(self, (self.*fn)());
    });
  }

  template <class U, class R, class A>
  void on(MessageId name, R (U::*fn)(A)) {
    set(name, [fn, name](Component& c, const MessageArg& arg) {
      U& self = static_cast<U&>(c);
      auto value = message_detail::arg_as<A>(arg);
      if (!value) {
        message_detail::report_bad_argument(c, name, message_detail::arg_type_name<A>(), arg);
        return;
      }
      if constexpr (std::is_void_v<R>) (self.*fn)(*value);
      else message_detail::finish_call(self, (self.*fn)(*value));
    });
  }

  /// An operation written as a function of the component and the raw argument.
  void on_raw(MessageId name, Handler handler) { set(name, std::move(handler)); }

  const Handler* find(MessageId name) const {
    const uint32_t i = name.value();
    return i < handlers_.size() && handlers_[i] ? &handlers_[i] : nullptr;
  }
  /// Names of every registered operation, in id order (console listing).
  std::vector<std::string> names() const;

 private:
  void set(MessageId name, Handler handler) {
    if (handlers_.size() <= name.value()) handlers_.resize(name.value() + 1);
    handlers_[name.value()] = std::move(handler);
  }
  std::vector<Handler> handlers_;
};

struct ClassInfo {
  std::string name;
  MessageTable messages;
  bool has_fixed_update = false;
  bool has_update = false;
  bool has_late_update = false;
  bool has_on_gui = false;
};

template <class T>
const ClassInfo& class_info_of();

}  // namespace ih

/// Declares a component class to the engine: its name, message table and callbacks.
/// The class may define `static void bind(ih::MessageTable&)` to register its operations
/// (private is fine: the table is built in the class's own scope).
#define IH_COMPONENT(T)                                                                       \
 public:                                                                                      \
  static constexpr std::string_view k_class_name = #T;                                        \
  const ::ih::ClassInfo& class_info() const override { return static_class_info(); }          \
  static const ::ih::ClassInfo& static_class_info() {                                         \
    static const ::ih::ClassInfo info = [] {                                                  \
      ::ih::ClassInfo ci;                                                                     \
      ci.name = std::string(k_class_name);                                                    \
      [&]<class U>() {                                                                        \
        if constexpr (requires(::ih::MessageTable& t) { U::bind(t); }) U::bind(ci.messages);  \
      }.template operator()<T>();                                                             \
      using Callback = void (::ih::Component::*)();                                           \
      ci.has_fixed_update = !std::is_same_v<decltype(&T::fixed_update), Callback>;            \
      ci.has_update = !std::is_same_v<decltype(&T::update), Callback>;                        \
      ci.has_late_update = !std::is_same_v<decltype(&T::late_update), Callback>;              \
      ci.has_on_gui = !std::is_same_v<decltype(&T::on_gui), Callback>;                        \
      return ci;                                                                              \
    }();                                                                                      \
    return info;                                                                              \
  }
