// Fuzz target: the country lookup service's answer. A country name is taken only from a
// small JSON object whose second member is a short printable text, and is exactly that text;
// anything else names no country and says why.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "fuzz_support.h"
#include "game/ads/country_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ih::fuzz::fault;
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<std::string> name = ih::country_name_of(answer, why);
  if (!name) {
    if (why.empty()) fault("an answer was refused without a reason");
    return 0;
  }
  if (answer.size() > ih::k_max_country_answer_bytes) fault("a name was taken from an oversized answer");
  if (name->empty() || name->size() > ih::k_max_country_name_length) fault("an empty or overlong name: " + *name);
  if (std::any_of(name->begin(), name->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    fault("a name with control characters");
  }
  // The answer read whole, in the server's order, agrees.
  const auto json = nlohmann::ordered_json::parse(answer, nullptr, false);
  if (json.is_discarded() || !json.is_object() || json.size() < 2) fault("a name from an answer that is no object of two");
  const auto& second = std::next(json.begin()).value();
  if (!second.is_string() || second.get<std::string>() != *name) fault("the name is not the second member: " + *name);
  return 0;
}
