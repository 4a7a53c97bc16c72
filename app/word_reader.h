#pragma once
// Splits a console line into words, keeping the raw rest of the line for free text.
#include <optional>
#include <string>
#include <string_view>

namespace ih {

/// Reads words off a console line. A word may be double-quoted to hold spaces
/// ("/Canvas/Main Panel"); inside quotes, \" and \\ stand for themselves.
class WordReader {
 public:
  explicit WordReader(std::string_view line) : rest_(line) {}
  /// Next word, or nothing at the end of the line (or at an unterminated quote, which
  /// also sets bad_quote()).
  std::optional<std::string> next();
  /// Everything left, without surrounding blanks, taken verbatim (no quote handling).
  std::string_view rest() const;
  bool at_end() const { return rest().empty(); }
  bool bad_quote() const { return bad_quote_; }

 private:
  std::string_view rest_;
  bool bad_quote_ = false;
};

}  // namespace ih
