/*
 * Turns each distinct message name into a small integer, numbered from 0 in order of first use,
 * and keeps one table for looking up either from the other.
 */
#include "engine/core/message.h"

#include <deque>
#include <unordered_map>

namespace ih {

namespace {
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Names {
  std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> ids;
  std::deque<std::string> names;  // deque: references to names stay valid as it grows
};
Names& names() {
  // Built on first call, so a MessageId made during static initialisation elsewhere finds it
  // ready.
  static Names table;
  return table;
}
}  // namespace

MessageId::MessageId(std::string_view name) {
  Names& table = names();
  auto it = table.ids.find(name);
  if (it != table.ids.end()) {
    id_ = it->second;
    return;
  }
  // The id is the index the name is about to take, so it must be read before emplace_back.
  id_ = static_cast<uint32_t>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(table.names.back(), id_);
}

const std::string& MessageId::name() const { return names().names[id_]; }
// Unlike name(), this takes an arbitrary number, and at() throws for an unknown one.
const std::string& MessageId::name_of(uint32_t id) { return names().names.at(id); }
uint32_t MessageId::count() { return static_cast<uint32_t>(names().names.size()); }

const char* message_arg_type_name(const MessageArg& arg) {
  switch (arg.index()) {
    case 0: return "none";
    case 1: return "bool";
    case 2: return "int";
    case 3: return "float";
    case 4: return "string";
    default: return "obj";
  }
}

}  // namespace ih
