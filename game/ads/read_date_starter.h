#pragma once
// read_date_starter: a second release-date gate that also asks for the player's country (or
// the testing mode's leave to ignore it) before it records the release in "dev_rel". Nothing
// reads its own flag; the stored key is its lasting effect.
#include "engine/core/component.h"

namespace ih {

class read_date_starter : public Component {
  IH_COMPONENT(read_date_starter)

 public:
  /// The country for which the release is not recorded by this gate.
  static constexpr const char* k_held_country = "Pakistan";

  static bool dev_release;
  int date = 0;
  int month = 0;
  int year = 0;
  int expected_date = 28;
  int expected_month = 5;
  int expected_year = 2016;

  void Check_For_Release();

  static void reset_run_state();

 protected:
  void awake() override;
};

}  // namespace ih
