/*
 * Consumes the line from the front through a shrinking view, copying words out while the unread
 * tail stays verbatim; the viewed text must outlive the reader.
 */
#include "app/word_reader.h"

namespace ih {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<std::string> WordReader::next() {
  while (!rest_.empty() && is_blank(rest_.front())) rest_.remove_prefix(1);
  if (rest_.empty()) return std::nullopt;
  std::string word;
  if (rest_.front() == '"') {
    size_t i = 1;
    for (; i < rest_.size() && rest_[i] != '"'; ++i) {
      // The backslash is dropped and the next character kept, so "a\"b" reads as a"b; before any
      // other character it stays literal.
      if (rest_[i] == '\\' && i + 1 < rest_.size() && (rest_[i + 1] == '"' || rest_[i + 1] == '\\')) {
        ++i;
      }
      word.push_back(rest_[i]);
    }
    // Dropping the tail makes later calls return nothing too, so only bad_quote() tells this from
    // a normal end of line.
    if (i >= rest_.size()) {
      bad_quote_ = true;
      rest_ = {};
      return std::nullopt;
    }
    rest_.remove_prefix(i + 1);
    return word;
  }
  size_t i = 0;
  while (i < rest_.size() && !is_blank(rest_[i])) ++i;
  word.assign(rest_.substr(0, i));
  rest_.remove_prefix(i);
  return word;
}

std::string_view WordReader::rest() const { return trim(rest_); }

}  // namespace ih
