/*
 * Downloads the texts and pictures of the house ads and keeps them in slot arrays that other
 * components read. awake sizes the arrays, builds the addresses and starts the first routines;
 * each routine waits for its request and then writes the result into the members, so a reader
 * finds empty slots until an answer arrives. Slots count from 1 and the routines leave slot 0
 * empty. The arrays must be sized, and the first picture number chosen, before the downloads that
 * use them start. Later interstitial pictures come one per call of check_more_inst_images.
 */
#include "game/ads/Get_Data_From_Server.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/country_answer.h"
#include "game/ads/house_ad_text.h"
#include "game/data/game_catalogs.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace text = house_ad_text;

int Get_Data_From_Server::inst_random_no = 0;
int Get_Data_From_Server::inst_counter = 0;
int Get_Data_From_Server::native_counter = 0;
int Get_Data_From_Server::native_random_no = 0;

namespace {
/// Waits until `request` is done. The wait holds a plain reference (the routine's frame keeps
/// the request alive): GCC 12 may destroy a co_await operand's temporaries twice, which a
/// captured shared pointer would not survive.
until answered(const WebRequest& request) {
  return until([&request] { return request.is_done(); });
}

// Callers cast a slot to size_t only after this has turned negative numbers away. Slot 0 passes
// the test although the downloads never fill it, so a caller may still read an empty entry.
template <class T>
bool in_range(const std::vector<T>& v, int slot) {
  return slot >= 0 && slot < static_cast<int>(v.size());
}
}  // namespace

// The four numbers are static and outlast any one component. Left alone, an inst_counter of 4
// would make check_more_inst_images return at once in the next run, although that run starts with
// empty pictures.
void Get_Data_From_Server::reset_run_state() {
  inst_random_no = 0;
  inst_counter = 0;
  native_counter = 0;
  native_random_no = 0;
}

void Get_Data_From_Server::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("Get_Data_From_Server.inst_random_no", state_value(inst_random_no));
  out.emplace_back("Get_Data_From_Server.inst_counter", state_value(inst_counter));
  out.emplace_back("Get_Data_From_Server.native_counter", state_value(native_counter));
  out.emplace_back("Get_Data_From_Server.native_random_no", state_value(native_random_no));
}

const HouseAdsSettings& Get_Data_From_Server::settings() const {
  return GameCatalogs::of(game_object().engine()).house_ads;
}

std::shared_ptr<const WebRequest> Get_Data_From_Server::fetch_text(const std::string& url) const {
  return game_object().engine().web().get(url, WebRequest::Kind::Text);
}

std::shared_ptr<const WebRequest> Get_Data_From_Server::fetch_picture(const std::string& url) const {
  return game_object().engine().web().get(url, WebRequest::Kind::Picture);
}

// The order matters: the package id and the account key go into the addresses, and the routines
// need both the addresses and the sized arrays.
void Get_Data_From_Server::awake() {
  Engine& engine = game_object().engine();
  my_package_id = engine.app().identifier;
  game_object().set_tag("ads_obj");
  // A key set in the scene wins; the settings' account only fills an empty one.
  if (account_is.empty()) account_is = settings().account;
  compute_addresses();
  engine.dont_destroy_on_load(game_object());

  // One entry more than the count, because slots start at 1: with 4 pictures to fetch there are 5
  // entries, and slots 1 to 4 get used.
  Inst_images.assign(static_cast<size_t>(how_many_inst_games_have_to_fetch) + 1, nullptr);
  inst_links.assign(Inst_images.size(), {});
  top_new_games_links.assign(static_cast<size_t>(total_inst_ads) + 1, {});
  const size_t native_slots = static_cast<size_t>(total_native_ads) + 1;
  // All icon game columns get the same length, so one slot number finds the id, its parts, the
  // link, the name and the picture of the same game.
  for (auto* column : {&native_game_id, &native_game_id_part1, &native_game_id_part2, &native_links, &native_names}) {
    column->assign(native_slots, {});
  }
  native_images.assign(native_slots, nullptr);

  start_routine(country_lookup());
  start_routine(download_native_game_list());
  start_routine(download_top_new_games_links());

  // The upper bound is exclusive, so 8 pictures give a number from 1 to 8. It is drawn before the
  // link list is requested, because download_inst_links orders the links by it.
  inst_random_no = Random::range(1, total_inst_ads + 1);
  inst_images_account_string = inst_picture_address(inst_random_no);
  start_routine(download_inst_links());
  start_routine(download_inst_image());
}

// Safe to repeat, but the result can change: the first call may replace account_nature_is after
// the interstitial base is built, so from the second call on the interstitial addresses follow the
// account's nature too.
void Get_Data_From_Server::compute_addresses() {
  const HouseAdsSettings& s = settings();
  // The interstitial addresses use the nature set so far (the scene's at start), the icon
  // list the one the account gives.
  inst_images_base_ = s.server_of(account_nature_is) + (screen_type_is == screen_type::potrait ? "potrait/inst/" : "inst/");
  inst_links_account_string = inst_images_base_ + "inst_links.html";
  // A key missing from the account table leaves the code and the nature as they were.
  if (auto account = s.accounts.find(account_is); account != s.accounts.end()) {
    account_name_is = account->second.code;
    account_nature_is = account->second.nature;
  }
  native_links_account_string = s.server_of(account_nature_is) + text::path_segment(my_package_id) + "/links.html";
}

std::string Get_Data_From_Server::inst_picture_address(int number) const {
  return inst_images_base_ + std::to_string(number) + ".jpg";
}

// The second part of the id names the folder and the first part the file, so the ".html" and
// ".jpg" of one game lie side by side. The slot is not checked here; callers pass one that already
// holds an id.
std::string Get_Data_From_Server::icon_game_address(int slot, const char* extension) const {
  const size_t i = static_cast<size_t>(slot);
  return settings().server_of(account_nature_is) + text::path_segment(native_game_id_part2[i]) + "/" +
         text::path_segment(native_game_id_part1[i]) + extension;
}

std::string Get_Data_From_Server::get_inst_link(int temp) const {
  return in_range(inst_links, temp) ? inst_links[static_cast<size_t>(temp)] : std::string();
}

PictureRef Get_Data_From_Server::get_inst_image(int temp) const {
  return in_range(Inst_images, temp) ? Inst_images[static_cast<size_t>(temp)] : nullptr;
}

// Fewer than 2 entries means that at most the unused slot 0 exists. With 9 entries the draw gives
// 1 to 8, so slot 0 is never picked.
std::string Get_Data_From_Server::get_me_random_inst_link() const {
  if (top_new_games_links.size() < 2) return {};
  const int slot = Random::range(1, static_cast<int>(top_new_games_links.size()));
  return top_new_games_links[static_cast<size_t>(slot)];
}

// Does nothing once inst_counter reaches the number of pictures to fetch. The counter moves when a
// request ends, not when it starts.
void Get_Data_From_Server::check_more_inst_images() {
  compute_addresses();
  if (inst_counter >= how_many_inst_games_have_to_fetch) return;
  // Wraps before counting on: with 8 pictures, 3 becomes 4, while 8 goes to 0 and then to 1.
  if (inst_random_no >= total_inst_ads) inst_random_no = 0;
  ++inst_random_no;
  inst_images_account_string = inst_picture_address(inst_random_no);
  start_routine(download_inst_image());
}

// Has three outcomes: a failed request stores the fallback country, a readable answer stores its
// country, and an answer that cannot be read leaves the stored preference untouched.
Routine Get_Data_From_Server::country_lookup() {
  const auto request = fetch_text(settings().country_lookup);
  co_await answered(*request);
  if (!request->succeeded()) {
    Log::info("country lookup: " + request->error() + "; the country is taken as " + k_unknown_country);
    Prefs::set(keys::which_country, std::string(k_unknown_country));
    co_return;
  }
  std::string why;
  if (auto country = country_name_of(request->body(), why)) {
    Prefs::set(keys::which_country, *country);
  } else {
    Log::warning("country lookup: " + why + "; nothing stored");
  }
}

// dummy_inst_var counts the slots already filled, so the list is asked only for the links still
// wanted and each goes into the next slot.
Routine Get_Data_From_Server::download_inst_links() {
  const auto request = fetch_text(inst_links_account_string);
  co_await answered(*request);
  if (!request->succeeded()) {
    Log::info("house ads: interstitial list: " + request->error());
    co_return;
  }
  // Slot k holds the link of the k-th picture fetched, which counts on from the first one
  // and wraps after the last picture on the server; a shorter list fills fewer slots.
  const std::vector<std::string> links = text::inst_links_in_fetch_order(
      request->body(), inst_random_no, total_inst_ads, how_many_inst_games_have_to_fetch - dummy_inst_var);
  for (const std::string& link : links) {
    const size_t slot = static_cast<size_t>(dummy_inst_var) + 1;
    if (slot >= inst_links.size()) break;
    inst_links[slot] = link;
    ++dummy_inst_var;
  }
}

Routine Get_Data_From_Server::download_inst_image() {
  // The address is copied before the wait, because check_more_inst_images may overwrite the member
  // meanwhile and the log has to name the picture that failed.
  const std::string address = inst_images_account_string;
  const auto request = fetch_picture(address);
  co_await answered(*request);
  // A picture that failed still takes its place, so the later pictures stay beside the
  // links of their own games; its slot stays empty and shows the built-in picture.
  ++inst_counter;
  if (!request->succeeded()) {
    Log::info("house ads: " + address + ": " + request->error());
    co_return;
  }
  // The count may run past the array; such a picture is counted but not kept.
  if (in_range(Inst_images, inst_counter)) Inst_images[static_cast<size_t>(inst_counter)] = request->picture();
}

Routine Get_Data_From_Server::download_top_new_games_links() {
  const auto request = fetch_text(inst_links_account_string);
  co_await answered(*request);
  if (!request->succeeded()) co_return;  // the interstitial list download has said why
  const std::vector<std::string> links = text::top_new_games_links_of(request->body(), total_inst_ads);
  // Entry 0 of the list goes to slot 1. A short list leaves the later slots empty, and
  // get_me_random_inst_link may then return an empty link.
  for (size_t i = 0; i < links.size() && i + 1 < top_new_games_links.size(); ++i) top_new_games_links[i + 1] = links[i];
}

Routine Get_Data_From_Server::download_native_game_list() {
  const auto request = fetch_text(native_links_account_string);
  co_await answered(*request);
  if (!request->succeeded()) {
    Log::info("house ads: icon game list: " + request->error());
    co_return;
  }
  const std::vector<std::string> ids = text::icon_game_ids_of(request->body(), total_native_ads);
  if (ids.empty()) co_return;
  // Stops at whichever ends first, the list or the slots. Both id parts are stored now because
  // icon_game_address needs them for every later download.
  for (size_t i = 0; i < ids.size() && i + 1 < native_game_id.size(); ++i) {
    native_game_id[i + 1] = ids[i];
    const text::IconGameId parts = text::split_icon_game_id(ids[i]);
    native_game_id_part1[i + 1] = parts.part1;
    native_game_id_part2[i + 1] = parts.part2;
  }
  // Starts with two icon games; others are fetched only when
  // CallToDownloadNativeLinksAndNativeImages is called again.
  start_routine(CallToDownloadNativeLinksAndNativeImages(2));
}

// For each slot the text file comes first, and only a usable one leads to the picture, which loads
// in a routine of its own.
Routine Get_Data_From_Server::CallToDownloadNativeLinksAndNativeImages(int ToDownload) {
  // NativeGamesDownloaded starts at 1 and names the next slot, so with 5 games wanted the limit is
  // 6, reached after five pictures.
  if (NativeGamesDownloaded >= how_many_native_games_have_to_fetch + 1) co_return;
  const int first = NativeGamesDownloaded;
  for (int i = first; i <= first + ToDownload - 1 && i <= total_native_ads; ++i) {
    if (!in_range(native_game_id, i) || native_game_id[static_cast<size_t>(i)].empty()) continue;
    const auto request = fetch_text(icon_game_address(i, ".html"));
    co_await answered(*request);
    if (!request->succeeded()) {
      Log::info("house ads: icon game " + native_game_id[static_cast<size_t>(i)] + ": " + request->error());
      continue;
    }
    const std::optional<text::IconGameFile> game = text::icon_game_file_of(request->body(), k_default_game_name);
    // A file without entries ends this call; the next one starts again at this slot.
    if (!game) co_return;
    native_links[static_cast<size_t>(i)] = game->link;
    native_names[static_cast<size_t>(i)] = game->name;
    native_random_no = i;
    start_routine(download_native_image(i));
    // Puts a second between one game's picture request and the next game's text request.
    co_await realtime(1.0f);
  }
}

Routine Get_Data_From_Server::download_native_image(int slot) {
  const auto request = fetch_picture(icon_game_address(slot, ".jpg"));
  co_await answered(*request);
  if (!request->succeeded()) {
    Log::info("house ads: icon of " + native_game_id[static_cast<size_t>(slot)] + ": " + request->error());
    co_return;
  }
  // Only a picture that arrived moves the counters; a failed one leaves its slot null and its link
  // and name in place.
  ++NativeGamesDownloaded;
  ++native_counter;
  native_images[static_cast<size_t>(slot)] = request->picture();
  compute_addresses();
}

void Get_Data_From_Server::bind(MessageTable& t) {
  t.on(k_check_more_inst_images, &Get_Data_From_Server::check_more_inst_images);
}

}  // namespace ih
