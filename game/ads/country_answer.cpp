/*
 * Takes the country name out of a lookup answer by position: the value of the second member,
 * whatever its key. The size is checked before parsing, then depth, shape and text; the first
 * check that fails fills `why` and ends the call, while success leaves `why` untouched.
 */
#include "game/ads/country_answer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ih {

std::optional<std::string> country_name_of(std::string_view answer, std::string& why) {
  if (answer.size() > k_max_country_answer_bytes) {
    why = "the answer is larger than " + std::to_string(k_max_country_answer_bytes) + " bytes";
    return std::nullopt;
  }
  bool too_deep = false;
  // Members keep the server's order: the name is the second one.
  const nlohmann::ordered_json::parser_callback_t depth_guard =
      [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth > k_max_country_answer_depth) too_deep = true;
        return !too_deep;
      };
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(answer, depth_guard, false);
  // Once the guard trips, every later callback returns false, so the root is discarded as well;
  // testing the depth first keeps `why` from blaming the shape.
  if (too_deep) {
    why = "the answer is nested deeper than " + std::to_string(k_max_country_answer_depth);
    return std::nullopt;
  }
  if (json.is_discarded() || !json.is_object()) {
    why = "the answer is not a JSON object";
    return std::nullopt;
  }
  if (json.size() < 2) {
    why = "the answer has no country name";
    return std::nullopt;
  }
  const auto& name = std::next(json.begin()).value();
  if (!name.is_string()) {
    why = "the country name is not a text";
    return std::nullopt;
  }
  std::string text = name.get<std::string>();
  // Bytes from 0x80 up pass, so UTF-8 names are kept; the length limit counts bytes, not letters.
  const bool printable = std::none_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  if (text.empty() || text.size() > k_max_country_name_length || !printable) {
    why = "the country name is empty, too long or holds control characters";
    return std::nullopt;
  }
  return text;
}

}  // namespace ih
