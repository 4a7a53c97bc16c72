/*
 * Reads the three difficulties from JSON and scales a soldier's tuning by the chosen one. load
 * adds the file name and hands over to load_file, which returns either a complete catalogue or an
 * error; level then picks an entry, and apply works on a copy, so one base tuning serves all the
 * levels.
 */
#include "game/kit/soldiers/difficulty_catalog.h"

#include <algorithm>

namespace ih {

SoldierTuning DifficultyLevel::apply(const SoldierTuning& base) const {
  SoldierTuning t = base;
  t.accuracy.at_near = std::min(1.0f, base.accuracy.at_near * accuracy);
  // Capped by the near value, so distance never improves the aim. At accuracy 1.5, a base of 0.8
  // near and 0.5 far becomes 1.0 and 0.75.
  t.accuracy.at_far = std::min(t.accuracy.at_near, base.accuracy.at_far * accuracy);
  t.sight.first_shot_delay = base.sight.first_shot_delay * reaction;
  t.rifle.damage = base.rifle.damage * damage;
  return t;
}

const DifficultyLevel& DifficultyCatalog::level(int index) const {
  // Static, so the returned reference stays valid after the call.
  static const DifficultyLevel k_plain{"Normal", "", 1.0f, 1.0f, 1.0f};
  if (levels_.empty()) return k_plain;
  // With three levels, −1 gives the first and 7 the last.
  return levels_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(levels_.size()) - 1))];
}

Loaded<DifficultyCatalog> DifficultyCatalog::load(const std::filesystem::path& data_dir) {
  return load_file(data_dir / k_file_name);
}

Loaded<DifficultyCatalog> DifficultyCatalog::load_file(const std::filesystem::path& file) {
  DifficultyCatalog catalog;
  std::string error = JsonFile::read(file, [&](const JsonFile::Field& root) {
    root.allow_only({"levels"});
    const JsonFile::Field levels = root.at("levels");
    // The settings screen offers easy, normal and hard.
    const size_t n = levels.array_size(3);
    if (n != 3) levels.fail("must list exactly three difficulties: easy, normal and hard");
    for (size_t i = 0; i < n; ++i) {
      const JsonFile::Field f = levels.at(i);
      f.allow_only({"name", "summary", "accuracy", "reaction", "damage"});
      DifficultyLevel level;
      level.name = f.at("name").as_string();
      if (level.name.empty()) f.fail_at("name", "must not be empty");
      level.summary = f.at("summary").as_string();
      level.accuracy = f.at("accuracy").as_float_above(0, 10);
      level.reaction = f.at("reaction").as_float_above(0, 10);
      level.damage = f.at("damage").as_float_above(0, 10);
      catalog.levels_.push_back(std::move(level));
    }
  });
  // Levels read before the error are dropped with the local catalogue.
  if (!error.empty()) return Loaded<DifficultyCatalog>::failure(std::move(error));
  return Loaded<DifficultyCatalog>::success(std::move(catalog));
}

}  // namespace ih
