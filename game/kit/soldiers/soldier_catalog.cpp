/*
 * Turns the soldiers' JSON into a filled catalog or an error text. load() only joins the directory
 * and file name, and load_file() does the work: it reads three blocks of one shape through
 * read_tuning(), which passes the nested accuracy block to read_accuracy(). Rules that tie two
 * fields together are checked as soon as both values are read. The campaign's search values are
 * stored apart from the tunings and merged only in campaign_assault().
 */
#include "game/kit/soldiers/soldier_catalog.h"

namespace ih {

namespace {

using Field = JsonFile::Field;

SoldierAccuracy read_accuracy(const Field& field) {
  field.allow_only({"near_m", "far_m", "at_near", "at_far", "ramp_seconds", "ramp_from", "still_seconds",
                    "still_bonus", "moving_factor"});
  SoldierAccuracy a;
  a.near_distance = field.at("near_m").as_float(0, 1000);
  const Field far = field.at("far_m");
  a.far_distance = far.as_float(0, 1000);
  // Equal distances are refused as well, since the chance falls linearly between them and needs a
  // span above zero.
  if (a.far_distance <= a.near_distance) far.fail("must be more than near_m");
  a.at_near = field.at("at_near").as_float(0, 1);
  const Field at_far = field.at("at_far");
  a.at_far = at_far.as_float(0, 1);
  // Equal chances pass and make the distance irrelevant.
  if (a.at_far > a.at_near) at_far.fail("must not be more than at_near: shots land less often far away");
  a.ramp_seconds = field.at("ramp_seconds").as_float(0, 60);
  a.ramp_from = field.at("ramp_from").as_float(0, 1);
  a.still_seconds = field.at("still_seconds").as_float(0, 60);
  a.still_bonus = field.at("still_bonus").as_float(0, 10);
  a.moving_factor = field.at("moving_factor").as_float(0, 1);
  return a;
}

SoldierTuning read_tuning(const Field& field) {
  field.allow_only({"first_shot_delay", "sight_m", "attack_m", "accuracy", "rifle"});
  SoldierTuning t;
  t.sight.first_shot_delay = field.at("first_shot_delay").as_float(0, 60);
  t.sight.sight_range = field.at("sight_m").as_float_above(0, 1000);
  const Field attack = field.at("attack_m");
  t.sight.attack_range = attack.as_float_above(0, 1000);
  if (t.sight.attack_range > t.sight.sight_range) attack.fail("must not be more than sight_m: nobody shoots what he cannot see");
  t.accuracy = read_accuracy(field.at("accuracy"));

  const Field rifle = field.at("rifle");
  rifle.allow_only({"damage", "burst", "shot_interval", "pause_seconds", "range_m"});
  t.rifle.damage = rifle.at("damage").as_float(0, 10'000);
  t.rifle.burst_size = rifle.at("burst").as_int(1, 100);
  t.rifle.shot_interval = rifle.at("shot_interval").as_float_above(0, 60);
  const Field pause = rifle.at("pause_seconds");
  // The pair is read without limits, so they are checked by hand: [0.7, 1.4] passes, [1.4, 0.7]
  // fails the second test, and [1, 1] gives a fixed pause.
  const Vec2 pause_range = pause.as_vec2();
  if (pause_range.x <= 0 || pause_range.y < pause_range.x || pause_range.y > 60) {
    pause.fail("must be [shortest, longest] seconds, 0 < shortest <= longest <= 60");
  }
  t.rifle.burst_pause_min = pause_range.x;
  t.rifle.burst_pause_max = pause_range.y;
  t.rifle.range = rifle.at("range_m").as_float_above(0, 5000);
  return t;
}

}  // namespace

// Changes a copy, so assault() keeps the default search_after_seconds of 0, which means never
// searching; read_tuning() does not read that field.
SoldierTuning SoldierCatalog::campaign_assault() const {
  SoldierTuning t = assault_;
  t.sight.search_after_seconds = search_after_seconds_;
  t.sight.search_spread = search_spread_;
  return t;
}

Loaded<SoldierCatalog> SoldierCatalog::load(const std::filesystem::path& data_dir) {
  return load_file(data_dir / k_file_name);
}

Loaded<SoldierCatalog> SoldierCatalog::load_file(const std::filesystem::path& file) {
  SoldierCatalog catalog;
  std::string error = JsonFile::read(file, [&](const Field& root) {
    root.allow_only({"assault", "sniper", "companion", "campaign_search"});
    catalog.assault_ = read_tuning(root.at("assault"));
    catalog.sniper_ = read_tuning(root.at("sniper"));
    catalog.companion_ = read_tuning(root.at("companion"));
    const Field search = root.at("campaign_search");
    search.allow_only({"after_seconds", "spread_m"});
    // Zero is excluded here because in the tuning it would switch the search off.
    catalog.search_after_seconds_ = search.at("after_seconds").as_float_above(0, 600);
    catalog.search_spread_ = search.at("spread_m").as_float(0, 100);
  });
  // The reader fills the local catalog as it goes, so on an error the half-filled one is dropped
  // and only the text is returned.
  if (!error.empty()) return Loaded<SoldierCatalog>::failure(std::move(error));
  return Loaded<SoldierCatalog>::success(std::move(catalog));
}

}  // namespace ih
