#pragma once
// UiFocus: the control the keyboard or the gamepad has picked on screen (MenuNavigator moves
// it), and whether a control is taking the next key press for itself (a key being rebound),
// in which case no shortcut and no navigation acts on that press, and which key presses a
// control has already acted on this frame.
#include <algorithm>
#include <vector>

#include "engine/core/ref.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"

namespace ih {

class UiFocus : public EngineService {
 public:
  explicit UiFocus(Engine&) {}
  static UiFocus& of(Engine& engine) { return engine.service<UiFocus>(); }

  Selectable* focused() const { return focused_.get(); }
  void set_focused(Selectable* s) { focused_ = Ref<Selectable>(s); }

  /// A control takes the keys until released; the frame it let go counts as taken too, so
  /// the key that ended the capture does nothing else.
  void capture_keys(bool capturing, int frame) {
    capturing_ = capturing;
    if (!capturing) released_frame_ = frame;
  }
  bool keys_captured(int frame) const { return capturing_ || released_frame_ == frame; }

  /// Claims this frame's press of `key` for one control; false when another claimed it already.
  bool take_press(KeyCode key, int frame) {
    if (taken_frame_ != frame) {
      taken_frame_ = frame;
      taken_.clear();
    }
    if (std::find(taken_.begin(), taken_.end(), key) != taken_.end()) return false;
    taken_.push_back(key);
    return true;
  }

 private:
  Ref<Selectable> focused_;
  bool capturing_ = false;
  int released_frame_ = -1;
  int taken_frame_ = -1;
  std::vector<KeyCode> taken_;
};

}  // namespace ih
