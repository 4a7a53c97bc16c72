#pragma once
// HoverHighlight: lays a light veil over its button while the mouse is over it, so hover
// shows on every face colour, dark or bright, and over whatever the button shows on top of
// its face (a switch's on and off looks, a pack's texts).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace ih {

class HoverHighlight : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  IH_COMPONENT(HoverHighlight)

 public:
  /// The veil's colour: white at a fifth lifts dark faces and bright ones alike.
  Color color{1.0f, 1.0f, 1.0f, 0.2f};

  /// Whether the veil is shown now.
  bool shown() const;

  void on_pointer_enter(PointerEventData& event) override;
  void on_pointer_exit(PointerEventData& event) override;

 protected:
  void on_disable() override;

 private:
  void show(bool shown);

  /// Made on the first hover, as the button's last child so it covers everything it shows.
  Ref<Object> veil_;
};

}  // namespace ih
