#pragma once
// LevelSelectionScroll: once per enable, slides a long level list so that the newest level's
// button comes to a reference point, over a fixed number of frames; a drag stops it and
// disabling puts the list back where it was. A UI list moves by its anchored position (one
// canvas unit per unit while the list is not scaled), any other object by its position.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

enum class selectType { HORIZONTAL = 0, VERTICAL = 1 };

class LevelSelectionScroll : public Component {
  IH_COMPONENT(LevelSelectionScroll)

 public:
  /// Newest levels beyond this scroll to level 1.
  static constexpr int k_levels_covered = 496;

  selectType Scroll_Type = selectType::HORIZONTAL;
  float frames = 20.0f;                    ///< frames the scroll takes
  Ref<Object> Com1;                        ///< the point the newest level is brought to
  Ref<Object> panel;                       ///< the list content that moves
  Vec3 OriginalPos_PanelObj{0, 0, 0};      ///< where `panel` was before the scroll
  std::vector<Ref<Object>> Levels_Unlocked;  ///< from the level_selection_locking above
  int UnLocked_Level = 1;                  ///< the level scrolled to
  bool start = false;                      ///< the scroll is running
  float distance = 0.0f;                   ///< distance to scroll
  Vec3 InitalPos{0, 0, 0};
  Vec3 DestPos{0, 0, 0};
  float time_Fac = 0.1f;                   ///< progress 0..1

  /// The list's drag began: the automatic scroll stops.
  void StartDrag();

  /// Where the scroll measures an object: a UI element's pivot in canvas units, a plain
  /// object's world position.
  static Vec3 position_of(const Object& object);

 protected:
  void on_enable() override;
  void update() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
  Routine begin_scroll();
  Vec3 panel_position() const;
  void place_panel(const Vec3& position);

  bool captured_ = false;  // OriginalPos_PanelObj holds the panel's position of this enable
  int step_ = 0;           // frames of the scroll so far; time_Fac = step_ / frames
};

}  // namespace ih
