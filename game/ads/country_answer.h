#pragma once
// The country lookup service's answer: a small JSON object whose first two members are the
// country code and the country name. Anything larger, deeper or shaped otherwise names no
// country.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ih {

inline constexpr size_t k_max_country_answer_bytes = 16 * 1024;
inline constexpr int k_max_country_answer_depth = 4;
inline constexpr size_t k_max_country_name_length = 64;

/// The country name of `answer`, or none (with `why` telling the log why not).
std::optional<std::string> country_name_of(std::string_view answer, std::string& why);

}  // namespace ih
