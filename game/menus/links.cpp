/*
 * Holds the menu's web addresses as run-wide strings and fills them in two steps: read checks the
 * settings file into a separate Values, and apply copies that over the statics. load joins the two
 * and skips apply when read fails, so a bad file leaves the earlier addresses as they were.
 */
#include "game/menus/links.h"

#include <utility>

#include "engine/services/application.h"

namespace ih {

std::string links::rate_us_link;
std::string links::more_games_link;
std::string links::more_games_link1;
std::string links::privacy_link;

Loaded<links::Values> links::read(const std::filesystem::path& data_dir) {
  Values values;
  const std::string error = JsonFile::read(data_dir / k_file_name, [&](const JsonFile::Field& root) {
    const JsonFile::Field table = root.at("links");
    table.allow_only({"rate_us_link", "more_games_link", "more_games_link1", "privacy_link"});
    // Checked here too, so a mistyped address stops the game at start rather than being
    // refused silently the first time a player presses the button.
    auto address = [&](std::string_view key) {
      const JsonFile::Field field = table.at(key);
      std::string url = field.as_string();
      if (!is_openable_url(url)) field.fail("is not an address the game may open (http, https, market, itms-apps)");
      return url;
    };
    values.rate_us_link = address("rate_us_link");
    values.more_games_link = address("more_games_link");
    values.more_games_link1 = address("more_games_link1");
    values.privacy_link = address("privacy_link");
  });
  // Addresses gathered before the error go away with the local `values`, so a caller gets the full
  // set or none.
  if (!error.empty()) return Loaded<Values>::failure(error);
  return Loaded<Values>::success(std::move(values));
}

std::string links::load(const std::filesystem::path& data_dir) {
  Loaded<Values> loaded = read(data_dir);
  if (!loaded) return loaded.error;
  apply(*loaded);
  return {};
}

// A further address needs a line here, in read and in reset_run_state, or it would keep its value
// from the run before.
void links::apply(const Values& values) {
  rate_us_link = values.rate_us_link;
  more_games_link = values.more_games_link;
  more_games_link1 = values.more_games_link1;
  privacy_link = values.privacy_link;
}

void links::reset_run_state() {
  rate_us_link.clear();
  more_games_link.clear();
  more_games_link1.clear();
  privacy_link.clear();
}

}  // namespace ih
