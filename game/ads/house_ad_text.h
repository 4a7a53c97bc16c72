#pragma once
// Reading the house-ads server's texts, which are untrusted: lists split into a bounded
// number of bounded entries, icon game ids split into their two parts, the promoted package
// id read from a store link, and ids made safe to use as one piece of an address path.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ih::house_ad_text {

/// At most this many entries are read from one list...
inline constexpr size_t k_max_entries = 64;
/// ...and an entry longer than this is dropped (no store link or name is that long).
inline constexpr size_t k_max_entry_length = 512;

/// Entries of `text` split at any of `separators`, without the spaces and line ends around
/// them; empty entries, entries with control characters and entries over the length cap are
/// dropped, and reading stops after k_max_entries.
std::vector<std::string> split_entries(std::string_view text, std::string_view separators);

struct IconGameId {
  std::string part1;
  std::string part2;
};

/// "x-y-z" gives "x-y" and "z": each part runs to the "-" that follows one it already took;
/// the first "-" stays in the part, the closing one is dropped. Without a second "-" the
/// whole id is part 1 and part 2 is empty.
IconGameId split_icon_game_id(std::string_view id);

/// The interstitial list's links in the order the pictures are fetched: entry `first_number` - 1
/// first, then the following ones, back to entry 0 after entry `total_inst_ads` - 1; at most
/// `wanted` of them, fewer when the list ends first (none for a number below 1).
std::vector<std::string> inst_links_in_fetch_order(std::string_view list, int first_number, int total_inst_ads,
                                                   int wanted);

/// The new-game button's links: the interstitial list split at "," alone (its line feeds are
/// no separators there), at most `total_inst_ads` of them.
std::vector<std::string> top_new_games_links_of(std::string_view list, int total_inst_ads);

/// The ids of the icon game list, at most `total_native_ads` of them.
std::vector<std::string> icon_game_ids_of(std::string_view list, int total_native_ads);

struct IconGameFile {
  std::string link;
  std::string name;
};

/// An icon game file: its store link, then its name (`default_name` when it holds only the
/// link). None when it holds no entry.
std::optional<IconGameFile> icon_game_file_of(std::string_view text, std::string_view default_name);

/// The package id a store link promotes: the piece after the first "=" (empty pieces
/// dropped). None when the link has no such piece.
std::optional<std::string> promoted_package(std::string_view link);

/// `piece` percent-encoded for one segment of an address path: letters, digits, "-", "_",
/// "~" and "." stay, everything else (including "/", "?", "#", spaces) is encoded, and a
/// segment of dots only ("..") is encoded whole, so no id can leave the server's folder.
std::string path_segment(std::string_view piece);

}  // namespace ih::house_ad_text
