// Fuzz target: the icon-game texts from the house-ads server. The input is read as the icon
// game list (ids, each split into the two parts that name its files) and as one icon game's
// file (store link, then name). The ids are clean pieces of the list; the parts put back
// together give the id; each part, made a piece of an address path, can never leave the
// server's folder and decodes back to itself.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/engine.h"
#include "fuzz_support.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/house_ad_text.h"
#include "house_ad_checks.h"

namespace {

using namespace ih;
using fuzz::fault;
namespace text = house_ad_text;

size_t dashes(std::string_view s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '-')); }

void check_parts(const std::string& id) {
  const text::IconGameId parts = text::split_icon_game_id(id);
  if (dashes(parts.part1) > 1 || dashes(parts.part2) > 1) fault("a part of \"" + id + "\" holds two dashes");
  if (!id.starts_with(parts.part1)) fault("part 1 is not the start of \"" + id + "\"");
  if (parts.part2.empty()) {
    // Part 2 is empty only when part 1 ran to the end or stopped at a closing dash.
    if (parts.part1.size() < id.size() && id.substr(parts.part1.size()) != "-") fault("part 2 of \"" + id + "\" is lost");
    return;
  }
  if (id.substr(0, parts.part1.size() + 1 + parts.part2.size()) != parts.part1 + "-" + parts.part2) {
    fault("the parts of \"" + id + "\" are not its pieces around the second dash");
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void check_path_segment(const std::string& piece) {
  const std::string segment = text::path_segment(piece);
  if (segment == "." || segment == "..") fault("a path segment leaves its folder: " + segment);
  std::string decoded;
  for (size_t i = 0; i < segment.size(); ++i) {
    const char c = segment[i];
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '~' || c == '.';
    if (plain) {
      decoded += c;
    } else if (c == '%' && i + 2 < segment.size() && hex_value(segment[i + 1]) >= 0 && hex_value(segment[i + 2]) >= 0) {
      decoded += static_cast<char>(hex_value(segment[i + 1]) * 16 + hex_value(segment[i + 2]));
      i += 2;
    } else {
      fault("the path segment of \"" + piece + "\" holds \"" + std::string(1, c) + "\"");
    }
  }
  if (decoded != piece) fault("the path segment of \"" + piece + "\" does not decode back to it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Engine engine(EngineOptions::quiet());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Get_Data_From_Server defaults;

  const std::vector<std::string> ids = text::icon_game_ids_of(input, defaults.total_native_ads);
  fuzz::check_entries(input, ",\n", ids);
  if (ids.size() > static_cast<size_t>(defaults.total_native_ads)) fault("more icon games than slots");
  for (const std::string& id : ids) {
    check_parts(id);
    const text::IconGameId parts = text::split_icon_game_id(id);
    check_path_segment(parts.part1);
    check_path_segment(parts.part2);
  }

  const std::vector<std::string> entries = text::split_entries(input, ",\n");
  const std::optional<text::IconGameFile> game =
      text::icon_game_file_of(input, Get_Data_From_Server::k_default_game_name);
  if (game.has_value() != !entries.empty()) fault("an icon game file is read although empty, or lost");
  if (game) {
    if (game->link != entries[0]) fault("the link is not the file's first entry");
    const std::string name = entries.size() > 1 ? entries[1] : Get_Data_From_Server::k_default_game_name;
    if (game->name != name) fault("the name is not the file's second entry or the default");
    fuzz::check_promoted_package(game->link);
  }
  engine.log().clear();
  return 0;
}
