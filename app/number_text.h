#pragma once
// Strict number parsing shared by the command line and the console: a value is accepted
// only when the whole token is a number in range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ih {

/// Whole-token signed integer in [min, max], else nothing.
std::optional<int64_t> parse_integer(std::string_view text, int64_t min, int64_t max);
/// Whole-token finite decimal number, else nothing ("inf", "nan", "1.5x" are refused).
std::optional<double> parse_decimal(std::string_view text);
/// Whole-token finite number that fits a float, else nothing.
std::optional<float> parse_float(std::string_view text);
/// Shortest text that reads back as the same float ("0.5", "1", "0.1").
std::string format_float(float value);

}  // namespace ih
