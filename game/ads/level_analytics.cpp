/*
 * Sends mission progress events from the on_enable handlers of three components. They take the
 * mission from GameManagerFields::level_no, get the account code through source_of, put it in
 * front of the event name and pass the result to send. The start and loss reports also keep
 * counters in Prefs, which decide whether a start is sent and number the losses.
 */
#include "game/ads/level_analytics.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/account_code_source.h"
#include "game/state/GameManagerFields.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {
/// The account code source held by `script`, looked up on the ads object while missing.
AccountCodeSource* source_of(Component& self, Ref<Component>& script) {
  // An empty reference casts to null, so the first call falls through to the lookup and keeps what
  // it finds in `script`.
  if (auto* held = dynamic_cast<AccountCodeSource*>(script.get())) return held;
  AccountCodeSource* found = find_account_code_source(self.game_object().engine());
  if (auto* component = dynamic_cast<Component*>(found)) script = Ref<Component>(*component);
  return found;
}

void send(Component& self, const std::string& name, const AnalyticsValues& values) {
  self.game_object().engine().analytics().custom_event(name, values);
}
}  // namespace

AccountCodeSource* find_account_code_source(Engine& engine) {
  Object* ads = engine.find_with_tag("ads_obj");
  return ads ? ads->get_component<AccountCodeSource>() : nullptr;
}

void level_Start_analytics::on_enable() {
  AccountCodeSource* source = source_of(*this, server_script);
  if (!source) return;
  int level = GameManagerFields::level_no;
  const int next_reported = Prefs::get(keys::level_start_count);
  // Mission 0 counts as 1 and is written back even if nothing is sent. With a stored count of 3
  // only mission 3 reports, raising it to 4, so a replay stays silent.
  if (level <= 0) GameManagerFields::level_no = ++level;
  if (level != next_reported) return;
  send(*this, source->account_code() + "_Level_Start", {{"level_number", next_reported}});
  Prefs::set(keys::level_start_count, next_reported + 1);
}

void level_complete_analytics::on_enable() {
  if (!find_account_code_source(game_object().engine())) return;
  // With levels_unlocked at 4, mission 4 reports and a replay of mission 3 does not.
  if (GameManagerFields::level_no >= Prefs::get(keys::levels_unlocked)) {
    push_level_complete_data(GameManagerFields::level_no);
  }
}

void level_complete_analytics::push_level_complete_data(int level_no) {
  AccountCodeSource* source = source_of(*this, server_script);
  if (!source) return;
  send(*this, source->account_code() + "_Level_Complete", {{"level_number", level_no}});
}

void level_complete_analytics::bind(MessageTable& t) {
  t.on("push_level_complete_data", &level_complete_analytics::push_level_complete_data);
}

void Level_Fail_Analytics::on_enable() {
  const int level = GameManagerFields::level_no;
  if (level > 5) return;
  AccountCodeSource* source = source_of(*this, server_script);
  if (!source) return;
  const std::string key = keys::level_fail_count(level);
  // The event carries the losses before this one: the first sends 0 and stores 1.
  const int count = Prefs::get_int(key, 0);
  send(*this, source->account_code() + "_Level_no_" + std::to_string(level), {{"_Fail_count_is", count}});
  Prefs::set_int(key, count + 1);
}

}  // namespace ih
