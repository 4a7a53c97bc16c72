// Fuzz target: the interstitial list file from the house-ads server, read both ways the game
// reads it. The links for the picture slots come from the list split at "," and line feeds,
// in fetch order from any first picture, wrapping after the last; the new-game button's
// links from the list split at "," alone. Every link is a clean piece of the file, and the
// package it promotes is the one after its "=".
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

/// The slots the game fills from the list, for pictures numbered first_number.. on a server
/// of `total` pictures.
void check_fetch_order(std::string_view list, const std::vector<std::string>& entries, int first_number, int total,
                       int wanted) {
  const std::vector<std::string> links = text::inst_links_in_fetch_order(list, first_number, total, wanted);
  if (static_cast<int>(links.size()) > wanted) fault("more links than slots to fill");
  for (size_t k = 0; k < links.size(); ++k) {
    // Slot k + 1 holds picture ((first - 1 + k) mod total) + 1, whose link is that entry.
    const size_t entry = (static_cast<size_t>(first_number - 1) + k) % static_cast<size_t>(total);
    if (entry >= entries.size() || links[k] != entries[entry]) fault("a slot's link is not its picture's entry");
  }
  // Fewer links only when the next entry in order is missing.
  if (static_cast<int>(links.size()) < wanted) {
    const size_t next = (static_cast<size_t>(first_number - 1) + links.size()) % static_cast<size_t>(total);
    if (next < entries.size()) fault("the list stopped filling slots before its end");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Engine engine(EngineOptions::quiet());
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  const Get_Data_From_Server defaults;

  const std::vector<std::string> entries = text::split_entries(list, ",\n");
  fuzz::check_entries(list, ",\n", entries);
  for (int total : {defaults.total_inst_ads, 3}) {
    for (int first = 1; first <= total; ++first) {
      check_fetch_order(list, entries, first, total, defaults.how_many_inst_games_have_to_fetch);
    }
  }

  const std::vector<std::string> top = text::top_new_games_links_of(list, defaults.total_inst_ads);
  fuzz::check_entries(list, ",", top);
  if (top.size() > static_cast<size_t>(defaults.total_inst_ads)) fault("more new-game links than slots");

  for (const std::string& link : entries) fuzz::check_promoted_package(link);
  for (const std::string& link : top) fuzz::check_promoted_package(link);
  engine.log().clear();
  return 0;
}
