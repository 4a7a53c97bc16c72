#pragma once
// guns: one weapon display of the armory. It knows its weapon's number, shows the locked or
// the owned face of the display and the lock markers of the weapons that are still locked.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class guns : public Component {
  IH_COMPONENT(guns)

 public:
  int this_weapon_no = 1;
  Ref<Object> locked_obj;            ///< shown while the weapon is locked
  Ref<Object> unlocked_obj;          ///< shown once it is owned
  /// Lock markers: entry k is shown while weapon k is locked (entry 0 unused).
  std::vector<Ref<Object>> LockObj;

  /// Whether weapon `weapon_no` is owned ("weapons_unlocked_" + n is not 0).
  static bool is_owned(int weapon_no);

 protected:
  void awake() override;
  void on_enable() override;
};

}  // namespace ih
