/*
 * Reads the store's packs and the armour price from JSON and refuses rows whose prices make no
 * sense. load adds the file name to the folder and hands over to load_file, which fills a
 * catalogue inside the callback of JsonFile::read; read_row checks a row as it grows, comparing a
 * pack with the one before it. An error text from the read turns the result into a failure.
 */
#include "game/store/store_catalog.h"

#include <cstdint>
#include <string>
#include <utility>

namespace ih {

namespace {

using Field = JsonFile::Field;

StorePack read_pack(const Field& field) {
  field.allow_only({"number_of_items", "price"});
  StorePack pack;
  pack.number_of_items = field.at("number_of_items").as_int(1, StoreCatalog::k_max_items);
  pack.price = field.at("price").as_int(1, StoreCatalog::k_max_price);
  return pack;
}

// Packs come back in file order, which the checks hold to rising amounts and rising prices, so the
// smallest is first.
std::vector<StorePack> read_row(const Field& root, std::string_view name) {
  const Field list = root.at(name);
  const size_t n = list.array_size(1);
  if (n > static_cast<size_t>(StoreCatalog::k_max_packs)) {
    list.fail("has " + std::to_string(n) + " packs, the store shows at most " +
              std::to_string(StoreCatalog::k_max_packs));
  }
  std::vector<StorePack> row;
  for (size_t i = 0; i < n; ++i) {
    const Field entry = list.at(i);
    StorePack pack = read_pack(entry);
    if (i > 0) {
      const StorePack& smaller = row.back();
      // A bigger pack that is dearer per item, or no dearer at all, is a typo the player
      // would pay for (or a pack nobody would buy).
      if (pack.number_of_items <= smaller.number_of_items) {
        entry.fail_at("number_of_items", "must be more than the previous pack's " +
                                             std::to_string(smaller.number_of_items));
      }
      if (pack.price <= smaller.price) {
        entry.fail_at("price", "must be more than the previous pack's " + std::to_string(smaller.price));
      }
      // Cross-multiplying compares the prices per item without division or rounding. After 5 for
      // 100, a pack of 10 for 180 gives 900 against 1000 and passes; 10 for 210 gives 1050 and
      // fails. An equal price per item passes.
      const int64_t lhs = int64_t{pack.price} * smaller.number_of_items;
      const int64_t rhs = int64_t{smaller.price} * pack.number_of_items;
      if (lhs > rhs) {
        entry.fail_at("price", "costs more per item than the previous pack (" + std::to_string(pack.price) +
                                   " for " + std::to_string(pack.number_of_items) + " against " +
                                   std::to_string(smaller.price) + " for " +
                                   std::to_string(smaller.number_of_items) + ")");
      }
    }
    row.push_back(pack);
  }
  return row;
}

}  // namespace

Loaded<StoreCatalog> StoreCatalog::load(const std::filesystem::path& data_dir) {
  return load_file(data_dir / k_file_name);
}

Loaded<StoreCatalog> StoreCatalog::load_file(const std::filesystem::path& file) {
  StoreCatalog catalog;
  std::string error = JsonFile::read(file, [&](const Field& root) {
    root.allow_only({"medic_packs", "air_strike_packs", "armour"});
    catalog.medic_packs_ = read_row(root, "medic_packs");
    catalog.air_strike_packs_ = read_row(root, "air_strike_packs");
    const Field armour = root.at("armour");
    armour.allow_only({"price"});
    catalog.armour_price_ = armour.at("price").as_int(1, k_max_price);
  });
  // The catalogue may be partly filled at this point, so a failure drops it and passes on the text
  // alone.
  if (!error.empty()) return Loaded<StoreCatalog>::failure(std::move(error));
  return Loaded<StoreCatalog>::success(std::move(catalog));
}

}  // namespace ih
