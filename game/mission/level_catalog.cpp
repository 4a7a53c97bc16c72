/*
 * Turns the mission list of a JSON file into a catalog, checking it while reading: load builds the
 * path, load_file walks the list, read_mission checks one entry and read_wave one wave. Problems
 * are reported through the field they concern, and the read hands back one error string that
 * decides between a failure and a finished catalog. Entries are appended in file order behind the
 * placeholder, which is what lets mission use the number as an index.
 */
#include "game/mission/level_catalog.h"

#include <string>
#include <utility>

namespace ih {

namespace {

using Field = JsonFile::Field;

// Upper bound for a mission's number; since numbers must follow list position, it bounds the
// length of the list too.
constexpr int k_max_missions = 1000;

Waves read_wave(const Field& field) {
  field.allow_only({"NumOfEnemiesInWave", "NumOfSniperEnemies"});
  Waves wave;
  wave.NumOfEnemiesInWave = field.at("NumOfEnemiesInWave").as_int(1, LevelCatalog::k_max_enemies_in_wave);
  wave.NumOfSniperEnemies = field.at("NumOfSniperEnemies").as_int(0, LevelCatalog::k_max_snipers_in_wave);
  return wave;
}

MissionLevel read_mission(const Field& field, int expected_number) {
  field.allow_only({"number", "waves", "MinDistEnemiesFromPlayer", "MaxDistEnemiesFromPlayer"});
  MissionLevel m;
  const Field number = field.at("number");
  m.number = number.as_int(1, k_max_missions);
  // The number must equal the entry's place in the list, so the third entry has to say 3; mission
  // relies on this when it indexes by number.
  if (m.number != expected_number) {
    number.fail("must be " + std::to_string(expected_number) + ": missions are numbered 1..N in order, without gaps");
  }

  const Field waves = field.at("waves");
  const size_t n = waves.array_size(1);
  if (n > static_cast<size_t>(LevelCatalog::k_max_waves)) {
    waves.fail("has " + std::to_string(n) + " waves, at most " + std::to_string(LevelCatalog::k_max_waves) +
               " are allowed");
  }
  for (size_t i = 0; i < n; ++i) m.level.NumOfWaves.push_back(read_wave(waves.at(i)));

  // The band's lower edge must leave room for a bounded band below the farthest points.
  m.MinDistEnemiesFromPlayer = field.at("MinDistEnemiesFromPlayer")
                                   .as_float(LevelCatalog::k_min_distance,
                                             LevelCatalog::k_max_distance - LevelCatalog::k_min_band);
  const Field max = field.at("MaxDistEnemiesFromPlayer");
  m.MaxDistEnemiesFromPlayer = max.as_float(0, LevelCatalog::k_max_distance);
  // A maximum of 0 skips this check. Otherwise, with a minimum of 10 the maximum must exceed 15:
  // 15 is refused, 16 passes.
  if (m.has_max_distance() && m.MaxDistEnemiesFromPlayer <= m.MinDistEnemiesFromPlayer + LevelCatalog::k_min_band) {
    max.fail("must be 0 (no bound) or more than MinDistEnemiesFromPlayer + 5 (" +
             std::to_string(static_cast<int>(m.MinDistEnemiesFromPlayer + LevelCatalog::k_min_band)) + ")");
  }
  return m;
}

}  // namespace

int MissionLevel::total_enemies() const {
  int total = 0;
  for (const Waves& wave : level.NumOfWaves) total += wave.total();
  return total;
}

const MissionLevel* LevelCatalog::mission(int level_no) const {
  // Refusing 0 keeps the placeholder from being handed out as a mission.
  if (level_no < 1 || level_no > count()) return nullptr;
  return &missions_[static_cast<size_t>(level_no)];
}

Loaded<LevelCatalog> LevelCatalog::load(const std::filesystem::path& data_dir) {
  return load_file(data_dir / k_file_name);
}

Loaded<LevelCatalog> LevelCatalog::load_file(const std::filesystem::path& file) {
  LevelCatalog catalog;
  std::string error = JsonFile::read(file, [&](const Field& root) {
    root.allow_only({"missions"});
    const Field list = root.at("missions");
    const size_t n = list.array_size(static_cast<size_t>(k_min_missions));
    for (size_t i = 0; i < n; ++i) {
      const Field entry = list.at(i);
      MissionLevel m = read_mission(entry, static_cast<int>(i) + 1);
      // Difficulty must not fall, but a mission may be a touch lighter than the one before it
      // (a breather after a hard one) as long as the dip stays small.
      if (i > 0) {
        const int previous = catalog.missions_.back().total_enemies();
        // After a mission with 20 enemies, one with 18 passes and one with 17 is refused.
        if (m.total_enemies() < previous - k_allowed_dip) {
          entry.fail_at("waves", "total enemies " + std::to_string(m.total_enemies()) + " fall more than " +
                                     std::to_string(k_allowed_dip) + " below mission " + std::to_string(i) + "'s " +
                                     std::to_string(previous));
        }
      }
      catalog.missions_.push_back(std::move(m));
    }
  });
  // On an error the partly filled catalog is dropped, so the caller gets the whole campaign or
  // none of it.
  if (!error.empty()) return Loaded<LevelCatalog>::failure(std::move(error));
  return Loaded<LevelCatalog>::success(std::move(catalog));
}

}  // namespace ih
