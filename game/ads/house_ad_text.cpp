/*
 * Turns the texts of the house-ads server into bounded pieces. The list readers go through
 * split_entries(), which applies the entry limits, and then pick or cut by count; the id and link
 * readers scan their text themselves. No function keeps state, and text that yields nothing gives
 * an empty result or none instead of an error.
 */
#include "game/ads/house_ad_text.h"

#include <algorithm>

namespace ih::house_ad_text {

std::vector<std::string> split_entries(std::string_view text, std::string_view separators) {
  std::vector<std::string> entries;
  size_t begin = 0;
  while (begin <= text.size() && entries.size() < k_max_entries) {
    size_t end = text.find_first_of(separators, begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view entry = text.substr(begin, end - begin);
    // Spaces and line ends around an entry are not part of it (a list split at "," alone
    // still has its line feeds, a file written on another system its carriage returns).
    const size_t first = entry.find_first_not_of(" \t\r\n");
    entry = first == std::string_view::npos ? std::string_view() : entry.substr(first, entry.find_last_not_of(" \t\r\n") - first + 1);
    const bool clean = std::none_of(entry.begin(), entry.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    // Dropped entries take no index and do not count towards the cap: "a,,b" gives "b" index 1,
    // not 2.
    if (!entry.empty() && clean && entry.size() <= k_max_entry_length) entries.emplace_back(entry);
    begin = end + 1;
  }
  return entries;
}

std::vector<std::string> inst_links_in_fetch_order(std::string_view list, int first_number, int total_inst_ads,
                                                   int wanted) {
  std::vector<std::string> links;
  if (first_number < 1) return links;
  const std::vector<std::string> entries = split_entries(list, ",\n");
  size_t entry = static_cast<size_t>(first_number - 1);
  // With first number 4, a total of 5 and 3 wanted, the entries taken are 3, 4 and 0. If the list
  // holds only four entries, the loop ends after entry 3 without wrapping, because the wrap
  // follows the total, not the list's length.
  while (static_cast<int>(links.size()) < wanted && entry < entries.size()) {
    links.push_back(entries[entry]);
    if (++entry >= static_cast<size_t>(total_inst_ads)) entry = 0;
  }
  return links;
}

namespace {
/// The first `limit` entries of `list` (none for a limit below 1).
std::vector<std::string> first_entries(std::string_view list, std::string_view separators, int limit) {
  std::vector<std::string> entries = split_entries(list, separators);
  // The limit is raised to 0 before the cast; -1 would otherwise become a huge size_t and cut
  // nothing.
  const size_t most = static_cast<size_t>(std::max(limit, 0));
  if (entries.size() > most) entries.resize(most);
  return entries;
}
}  // namespace

std::vector<std::string> top_new_games_links_of(std::string_view list, int total_inst_ads) {
  // "a,\nb" gives "a" and "b", as line feeds at an entry's edge are trimmed; one inside an entry
  // makes split_entries() drop that entry.
  return first_entries(list, ",", total_inst_ads);
}

std::vector<std::string> icon_game_ids_of(std::string_view list, int total_native_ads) {
  return first_entries(list, ",\n", total_native_ads);
}

std::optional<IconGameFile> icon_game_file_of(std::string_view text, std::string_view default_name) {
  const std::vector<std::string> entries = split_entries(text, ",\n");
  if (entries.empty()) return std::nullopt;
  return IconGameFile{entries[0], entries.size() > 1 ? entries[1] : std::string(default_name)};
}

namespace {
/// One part of an id from `from`; `next` is where the following part starts.
std::string take_part(std::string_view id, size_t from, size_t& next) {
  std::string part;
  bool dash_taken = false;
  size_t i = from;
  for (; i < id.size(); ++i) {
    if (id[i] == '-') {
      if (dash_taken) break;
      dash_taken = true;
    }
    part += id[i];
  }
  next = i + 1;  // past the closing "-", which belongs to neither part
  return part;
}
}  // namespace

IconGameId split_icon_game_id(std::string_view id) {
  IconGameId parts;
  size_t next = 0;
  parts.part1 = take_part(id, 0, next);
  // For "x-y-z" `next` is 4, where "z" starts. Without a closing "-" it lies one past the end, so
  // part 2 stays empty.
  if (next < id.size()) {
    size_t ignored = 0;
    // Text after a further closing "-" is dropped: "a-b-c-d-e" gives "a-b" and "c-d".
    parts.part2 = take_part(id, next, ignored);
  }
  return parts;
}

std::optional<std::string> promoted_package(std::string_view link) {
  const std::vector<std::string> pieces = [&] {
    std::vector<std::string> out;
    size_t begin = 0;
    while (begin <= link.size()) {
      size_t end = link.find('=', begin);
      if (end == std::string_view::npos) end = link.size();
      if (end > begin) out.emplace_back(link.substr(begin, end - begin));
      begin = end + 1;
    }
    return out;
  }();
  // A link without "=" is one piece: it names no package.
  if (pieces.size() < 2 || link.find('=') == std::string_view::npos) return std::nullopt;
  // The piece runs to the next "=" or the end, so "a=b=c" gives "b"; "=abc" leaves a single piece
  // and therefore gives none.
  return pieces[1];
}

std::string path_segment(std::string_view piece) {
  static constexpr char k_hex[] = "0123456789ABCDEF";
  const bool dots_only = !piece.empty() && piece.find_first_not_of('.') == std::string_view::npos;
  std::string out;
  for (char c : piece) {
    // Unsigned, because a negative char would give a negative index into k_hex below.
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
                       c == '_' || c == '~' || (c == '.' && !dots_only);
    if (plain) {
      out += c;
    } else {
      out += '%';
      // High half first: a space, 0x20, becomes "%20". A UTF-8 letter of several bytes is encoded
      // byte by byte.
      out += k_hex[u >> 4];
      out += k_hex[u & 0xF];
    }
  }
  return out;
}

}  // namespace ih::house_ad_text
