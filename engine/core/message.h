#pragma once
// Named messages: a name resolved once to an id, and at most one argument.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/ref.h"

namespace ih {

class Object;

/// A message name interned to a small integer; build it once and keep it where speed matters.
class MessageId {
 public:
  MessageId(std::string_view name);
  MessageId(const char* name) : MessageId(std::string_view(name)) {}
  MessageId(const std::string& name) : MessageId(std::string_view(name)) {}
  uint32_t value() const { return id_; }
  const std::string& name() const;
  /// Number of names interned so far (tables size themselves by it).
  static uint32_t count();
  static const std::string& name_of(uint32_t id);
  friend bool operator==(MessageId a, MessageId b) { return a.id_ == b.id_; }

 private:
  uint32_t id_;
};

/// The one optional argument of a message.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

/// Name of the argument's type as the console writes it ("none", "bool", "int", ...).
const char* message_arg_type_name(const MessageArg& arg);

enum class SendOptions { RequireReceiver, DontRequireReceiver };

}  // namespace ih
