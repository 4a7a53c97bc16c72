#pragma once
// Selectable: base of the controls a pointer presses (buttons, sliders). It tracks hover and
// press, and tints its target graphic for the normal, highlighted, pressed and disabled
// states.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace ih {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
  Color normal_color{1, 1, 1, 1};
  Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
  Color pressed_color{0.78f, 0.78f, 0.78f, 1};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
  float color_multiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  SelectableTransition transition = SelectableTransition::ColorTint;
  /// Graphic the tint goes to; the object's own graphic when left empty at awake.
  Ref<Graphic> target_graphic;

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable);
  /// Interactable and on an active, enabled component.
  bool is_interactable() const { return interactable_ && is_active_and_enabled(); }

  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& colors);

  SelectionState current_state() const;
  bool is_pointer_inside() const { return pointer_inside_; }
  bool is_pointer_down() const { return pointer_down_; }

  void on_pointer_down(PointerEventData& event) override;
  void on_pointer_up(PointerEventData& event) override;
  void on_pointer_enter(PointerEventData& event) override;
  void on_pointer_exit(PointerEventData& event) override;

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  /// Re-applies the tint of the current state.
  void refresh_state();

 private:
  ColorBlock colors_;
  bool interactable_ = true;
  bool pointer_inside_ = false;
  bool pointer_down_ = false;
};

}  // namespace ih
