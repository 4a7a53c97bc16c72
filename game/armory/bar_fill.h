#pragma once
// bar_fill: one statistic bar of a weapon display (clip size, damage or stability): five
// levels fill it. Showing it also leaves its level in game_data.ist_clip_size, whatever the
// statistic; the weapon selection panel puts the equipped weapon's values back afterwards.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Image;

class bar_fill : public Component {
  IH_COMPONENT(bar_fill)

 public:
  /// Levels that fill the bar.
  static constexpr int k_full_levels = 5;

  std::string inventory_name;  ///< "clipsize", "damage" or "stability"
  int weapon_number = 1;
  int initial_value = 1;       ///< the level written when the key is missing
  Ref<Image> bar_image;        ///< optional: a bar drawn by another display shows nothing here

  /// "weapon_" + weapon_number + "_" + inventory_name.
  std::string key() const;

 protected:
  void awake() override;
  void on_enable() override;
};

}  // namespace ih
