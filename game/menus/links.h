#pragma once
// links: the web addresses the menu buttons open (the game's own store page, the maker's
// pages in the store, the privacy page). They are settings read from data/settings.json at
// start; until then, and in a run that never loads them, they are empty and opening one is
// refused by the application's checked opener.
#include <filesystem>
#include <string>

#include "game/data/json_file.h"

namespace ih {

class links {
 public:
  static std::string rate_us_link;      ///< the application's own store page
  static std::string more_games_link;   ///< the maker's page in the store
  static std::string more_games_link1;  ///< the maker's second page in the store
  static std::string privacy_link;      ///< the privacy policy page

  /// The four addresses as a settings file holds them.
  struct Values {
    std::string rate_us_link, more_games_link, more_games_link1, privacy_link;
  };

  /// Reads the "links" object of `data_dir`/settings.json; every address must be one the
  /// checked opener accepts. Other members of the file belong to other readers.
  static Loaded<Values> read(const std::filesystem::path& data_dir);
  /// Reads the file and, when it is good, makes its addresses the run-wide ones. Returns ""
  /// or the error line ("data/settings.json: links.privacy_link: ..."), already logged.
  static std::string load(const std::filesystem::path& data_dir);
  /// Makes `values` the run-wide addresses.
  static void apply(const Values& values);
  /// Puts the addresses back to empty (a new run).
  static void reset_run_state();

  static constexpr const char* k_file_name = "settings.json";
};

}  // namespace ih
