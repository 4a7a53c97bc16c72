// Reading the house-ads server's untrusted texts: lists, icon game ids, store links and the
// address pieces made of downloaded ids.
#include "game/ads/house_ad_text.h"

#include <gtest/gtest.h>

namespace ih {
namespace {

using namespace house_ad_text;
using Entries = std::vector<std::string>;

// The separators string is a set of characters, each of which ends an entry. A bad entry is left
// out alone and its neighbours stay.
TEST(HouseAdText, SplitsListsAtTheirSeparatorsDroppingEmptyAndBadEntries) {
  struct Case {
    const char* what;
    std::string text;
    const char* separators;
    Entries expected;
  };
  // With only "," as separator, a line break at either end of a piece is trimmed, so "\r\nc\n"
  // becomes "c". One in the middle spoils the whole piece, so "a\nb,c" leaves just "c".
  const Case cases[] = {
      {"commas and line feeds", "a,b\nc,,\n\nd", ",\n", {"a", "b", "c", "d"}},
      {"commas only keep line feeds out of the entries", "a,\nb,\r\nc\n", ",", {"a", "b", "c"}},
      {"a line feed inside an entry split at commas only", "a\nb,c", ",", {"c"}},
      {"carriage returns", "a\r\nb\r\n", ",\n", {"a", "b"}},
      {"nothing", "", ",\n", {}},
      {"separators only", ",\n,\n", ",\n", {}},
      {"an entry over the length cap", "a," + std::string(k_max_entry_length + 1, 'x') + ",b", ",", {"a", "b"}},
      {"control characters", std::string("a,b\x01c,\x7f,d"), ",", {"a", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(split_entries(c.text, c.separators), c.expected);
  }
}

TEST(HouseAdText, ReadsAtMostTheCappedNumberOfEntries) {
  std::string many;
  // Entry i is the number i, so the last one kept proves that the first k_max_entries are taken.
  for (size_t i = 0; i < 10 * k_max_entries; ++i) many += std::to_string(i) + ",";
  const Entries entries = split_entries(many, ",");
  ASSERT_EQ(entries.size(), k_max_entries);
  EXPECT_EQ(entries.front(), "0");
  EXPECT_EQ(entries.back(), std::to_string(k_max_entries - 1));
}

TEST(HouseAdText, SplitsIconGameIdsAtTheSecondDash) {
  struct Case {
    const char* id;
    const char* part1;
    const char* part2;
  };
  // Dashes count from the left, a leading one included. In "a-b-c-d-e" part 1 is "a-b", the rest
  // "c-d-e" is cut at its own second dash, and "e" is lost.
  const Case cases[] = {
      {"x-y-z", "x-y", "z"},
      {"studio-game-icons", "studio-game", "icons"},
      {"a-b", "a-b", ""},            // no second "-": all part 1
      {"x-y-", "x-y", ""},           // a trailing "-" is dropped
      {"solo", "solo", ""},
      {"a-b-c-d-e", "a-b", "c-d"},   // part 2 ends at its own second "-"
      {"-a-b", "-a", "b"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const IconGameId parts = split_icon_game_id(c.id);
    EXPECT_EQ(parts.part1, c.part1);
    EXPECT_EQ(parts.part2, c.part2);
  }
}

// The result is the second non-empty piece between "=" signs. "&" does not end it, and with fewer
// than two pieces, as in "ends-in=", there is no package.
TEST(HouseAdText, ReadsThePromotedPackageAfterTheEquals) {
  EXPECT_EQ(promoted_package("market://details?id=com.maker.game"), "com.maker.game");
  EXPECT_EQ(promoted_package("https://store.example/details?id=com.a&x=1"), "com.a&x");
  EXPECT_EQ(promoted_package("a==b"), "b");  // empty pieces dropped
  EXPECT_EQ(promoted_package("https://store.example/no-query"), std::nullopt);
  EXPECT_EQ(promoted_package("ends-in="), std::nullopt);
  EXPECT_EQ(promoted_package(""), std::nullopt);
}

TEST(HouseAdText, EncodesIdsSoTheyStayOnePieceOfThePath) {
  struct Case {
    const char* piece;
    const char* encoded;
  };
  // A piece that is just "." or ".." has its dots encoded, since a path would read it as a folder
  // step. In "../etc" encoding the slash is enough. "%" itself becomes "%25", so "%2e" does not
  // decode to a dot in one pass.
  const Case cases[] = {
      {"com.maker.game", "com.maker.game"},
      {"studio-game_2~", "studio-game_2~"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"../etc", "..%2Fetc"},
      {"a?b#c", "a%3Fb%23c"},
      {"two words", "two%20words"},
      {"a/b\\c", "a%2Fb%5Cc"},
      {"%2e", "%252e"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    EXPECT_EQ(path_segment(c.piece), c.encoded);
  }
}

}  // namespace
}  // namespace ih
