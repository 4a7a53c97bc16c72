/*
 * Decides whether the release date has been reached and stores a positive answer for good.
 * begin_release_check reads the stored key first and the device's date only if that key is 0;
 * Check_For_Release then compares the date with the expected one and publishes the result in a
 * static flag. The check runs in awake, so a changed expected year counts only when the check is
 * run again.
 */
#include "game/ads/read_date.h"

#include <charconv>

#include "engine/engine.h"
#include "game/state/pref_keys.h"

namespace ih {

bool read_date::dev_release = false;

namespace {

// The whole field must be digits that from_chars consumes: "05" gives 5, while "5 " stops early
// and is refused. The caller must make sure that `from` + `length` lies within the text.
std::optional<int> number(const std::string& text, size_t from, size_t length) {
  int value = 0;
  const char* first = text.data() + from;
  const auto [end, error] = std::from_chars(first, first + length, value);
  if (error != std::errc() || end != first + length) return std::nullopt;
  return value;
}

// `month` must be 1 to 12, as it indexes the table. By the leap rule 2000 has a 29 February and
// 1900 does not.
int days_in(int month, int year) {
  static constexpr int k_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : k_days[month - 1];
}

}  // namespace

std::optional<GateDate> parse_gate_date(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = number(text, 0, 4);
  const auto month = number(text, 5, 2);
  const auto day = number(text, 8, 2);
  // The month range is tested before days_in is called, which keeps its table index valid.
  // "2023-02-29" passes the shape test but fails here.
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > days_in(*month, *year)) {
    return std::nullopt;
  }
  return GateDate{*day, *month, *year};
}

// The first differing part decides. Against 28 May 2016, 27 May 2016 is too early, but 1 June 2016
// passes on its month alone.
bool release_reached(const GateDate& today, int expected_date, int expected_month, int expected_year) {
  if (today.year != expected_year) return today.year > expected_year;
  if (today.month != expected_month) return today.month > expected_month;
  return today.day >= expected_date;
}

ReleaseCheck begin_release_check(Engine& engine) {
  if (!Prefs::has(keys::dev_rel)) Prefs::set(keys::dev_rel, 0);
  // A stored release skips the clock, so setting the device's date back later does not close the
  // gate.
  if (Prefs::get(keys::dev_rel) != 0) return {true, std::nullopt};
  const std::string today = engine.app().utc_date();
  std::optional<GateDate> parsed = parse_gate_date(today);
  if (!parsed) Log::warning("release gate: the device's date \"" + today + "\" is not a date; the gate stays closed");
  return {false, parsed};
}

void read_date::bind(MessageTable& t) {
  t.on(k_check_for_release, &read_date::Check_For_Release);
  t.on(k_set_expected_year, &read_date::set_expected_year);
}

void read_date::reset_run_state() { dev_release = false; }

void read_date::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("read_date.dev_release", state_value(dev_release));
}

void read_date::awake() { Check_For_Release(); }

void read_date::Check_For_Release() {
  const ReleaseCheck check = begin_release_check(game_object().engine());
  if (check.recorded || !check.today) {
    dev_release = check.recorded;
    return;
  }
  date = check.today->day;
  month = check.today->month;
  year = check.today->year;
  dev_release = release_reached(*check.today, expected_date, expected_month, expected_year);
  // Storing the release makes later checks take the recorded branch above, which leaves date,
  // month and year unfilled.
  if (dev_release) Prefs::set(keys::dev_rel, 1);
}

}  // namespace ih
