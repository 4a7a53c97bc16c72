/*
 * Converts between text and numbers with from_chars and to_chars, which ignore the locale, so the
 * decimal point is a dot everywhere. Parsing must consume the whole token; parse_float narrows
 * what parse_decimal accepted.
 */
#include "app/number_text.h"

#include <charconv>
#include <cmath>

namespace ih {

std::optional<int64_t> parse_integer(std::string_view text, int64_t min, int64_t max) {
  // from_chars takes no leading '+'; accept it, as people type "+3".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Stopping early is a failure too: "12x" parses 12 but leaves ptr at the x.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> parse_decimal(std::string_view text) {
  // "+-3" keeps its plus and so fails, instead of passing as -3.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars itself accepts "inf" and "nan", hence the finite test.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> parse_float(std::string_view text) {
  const auto value = parse_decimal(text);
  if (!value) return std::nullopt;
  const float f = static_cast<float>(*value);
  // 1e39 is finite as a double but infinite as a float.
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

std::string format_float(float value) {
  char buf[64];
  // Fixed notation: players and scripts read "100000", not "1e+05".
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

}  // namespace ih
