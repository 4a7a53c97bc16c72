#pragma once
// CursorRelease: frees the mouse cursor while its panel is shown (pause menu, store, loadout
// chooser), so the panel's buttons can be clicked, and hands it back to the player's look
// when the panel goes away and the look is still on.
#include "engine/core/component.h"

namespace ih {

class CursorRelease : public Component {
  IH_COMPONENT(CursorRelease)

 public:
  /// Order in which the open panels were opened: of those drawn on the same canvas order, the
  /// latest is the one on top.
  unsigned long long opened_at() const { return opened_at_; }
  /// The open panel drawn on top (on the canvas drawn last, then the one opened last), or null
  /// when none is open.
  static CursorRelease* topmost(Engine& engine);
  /// Captures the mouse again for the player's look when the look is on and no panel other
  /// than `closing` still frees the cursor.
  static void recapture_for_look(Engine& engine, const CursorRelease* closing = nullptr);

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  unsigned long long opened_at_ = 0;
};

}  // namespace ih
