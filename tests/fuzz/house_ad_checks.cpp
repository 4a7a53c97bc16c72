/*
 * Tests the house-ad text functions against properties worked out independently from the raw
 * input, aborting through fault at the first mismatch. One check takes a list already split by the
 * caller; the other calls the package parser itself and then holds the take-over rule to the same
 * answer.
 */
#include "house_ad_checks.h"

#include <algorithm>

#include "fuzz_support.h"
#include "game/ads/house_ad_games.h"
#include "game/ads/house_ad_text.h"

namespace ih::fuzz {

namespace text = house_ad_text;

void check_entries(std::string_view input, std::string_view separators, const std::vector<std::string>& entries) {
  // N separators make at most N + 1 pieces: "a,,b" allows three, though only two are non-empty.
  const size_t pieces = 1 + static_cast<size_t>(std::count_if(input.begin(), input.end(), [&](char c) {
                          return separators.find(c) != std::string_view::npos;
                        }));
  if (entries.size() > pieces) fault("more entries than the separators allow");
  if (entries.size() > text::k_max_entries) fault("more entries than the cap");
  size_t from = 0;
  for (const std::string& entry : entries) {
    if (entry.empty() || entry.size() > text::k_max_entry_length) fault("an empty or overlong entry: " + entry);
    if (entry.find_first_of(separators) != std::string::npos) fault("an entry holds a separator: " + entry);
    for (char c : entry) {
      // The cast keeps bytes from 0x80 up, as in UTF-8 text, from looking negative and so below
      // 0x20 where char is signed.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) fault("an entry holds a control character");
    }
    if (entry.front() == ' ' || entry.back() == ' ') fault("an entry is not trimmed: \"" + entry + "\"");
    // Each entry is a piece of the text, after the one before it.
    const size_t at = input.find(entry, from);
    if (at == std::string_view::npos) fault("an entry is not a piece of the text, in order: " + entry);
    // Searching on past the match means a repeated entry needs its own occurrence in the text.
    from = at + entry.size();
  }
}

void check_promoted_package(const std::string& link) {
  // The package is the second of the pieces between the "=" (empty ones dropped).
  std::optional<std::string> expected;
  const size_t first = link.find_first_not_of('=');
  const size_t first_end = first == std::string::npos ? first : link.find('=', first);
  const size_t second = first_end == std::string::npos ? first_end : link.find_first_not_of('=', first_end);
  // For "x?id=com.a=b" the second piece starts at 5 and the next "=" is at 10, giving "com.a".
  // With no further "=", the oversized count makes substr take the rest.
  if (second != std::string::npos) expected = link.substr(second, link.find('=', second) - second);
  const std::optional<std::string> package = text::promoted_package(link);
  if (package != expected) fault("the promoted package of \"" + link + "\" is not the piece after its \"=\"");
  if (!package) {
    if (promotes_other_game(link, "com.ironhollow.front")) fault("a link naming no package is taken over");
  } else if (promotes_other_game(link, *package)) {
    fault("a link to the game itself is taken over: " + link);
  }
}

}  // namespace ih::fuzz
