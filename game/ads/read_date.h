#pragma once
// read_date: the release-date gate. Until the device's UTC date has reached the release date,
// the date-gated interstitials and buttons stay off; once it has, "dev_rel" remembers it for
// every later start. A date the clock cannot give (or that does not read as a date) keeps the
// gate closed for the run.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/run_state.h"

namespace ih {

/// Day, month and year read from a "yyyy-MM-dd" text; empty when it is no real date.
struct GateDate {
  int day = 0;
  int month = 0;
  int year = 0;
};
std::optional<GateDate> parse_gate_date(const std::string& text);
/// Whether `today` is on or after the release day.
bool release_reached(const GateDate& today, int expected_date, int expected_month, int expected_year);

/// The first steps of a gate's check: "dev_rel" written as 0 when absent; `recorded` when it
/// already holds the release, else `today` read from the device (empty when it gives no date).
struct ReleaseCheck {
  bool recorded = false;
  std::optional<GateDate> today;
};
ReleaseCheck begin_release_check(Engine& engine);

class read_date : public Component {
  IH_COMPONENT(read_date)

 public:
  // Received from the boot scene's testing mode.
  static constexpr const char* k_set_expected_year = "set_expected_year";
  static constexpr const char* k_check_for_release = "Check_For_Release";

  /// The release date has been reached (read by the ad manager and can_enable).
  static bool dev_release;
  int date = 0;   ///< today's day of month (UTC), filled by the check
  int month = 0;
  int year = 0;
  int expected_date = 28;
  int expected_month = 5;
  int expected_year = 2016;

  void Check_For_Release();
  void set_expected_year(int value) { expected_year = value; }

  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

 protected:
  void awake() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
