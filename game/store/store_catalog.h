#pragma once
// StoreCatalog: the packs on sale in the item store and the armour's price, read from
// data/store.json. A bad file stops the game at start with the file and the field.
#include <filesystem>
#include <vector>

#include "game/data/json_file.h"

namespace ih {

/// One pack of the store: how many items one purchase adds and what it costs in coins.
struct StorePack {
  int number_of_items = 0;
  int price = 0;
};

class StoreCatalog {
 public:
  static constexpr const char* k_file_name = "store.json";
  static constexpr int k_max_packs = 4;            ///< packs in one row of the store panel
  static constexpr int k_max_items = 99;           ///< items one pack may add
  static constexpr int k_max_price = 1000000;      ///< coins; far above a whole campaign's pay

  /// Loads `data_dir`/store.json; the error names the file and the field.
  static Loaded<StoreCatalog> load(const std::filesystem::path& data_dir);
  /// Loads one file by its full path.
  static Loaded<StoreCatalog> load_file(const std::filesystem::path& file);

  /// Medical kit packs, smallest first.
  const std::vector<StorePack>& medic_packs() const { return medic_packs_; }
  /// Air strike packs, smallest first.
  const std::vector<StorePack>& air_strike_packs() const { return air_strike_packs_; }
  /// Coins the armour costs (0 before a catalogue is loaded).
  int armour_price() const { return armour_price_; }

 private:
  std::vector<StorePack> medic_packs_;
  std::vector<StorePack> air_strike_packs_;
  int armour_price_ = 0;
};

}  // namespace ih
