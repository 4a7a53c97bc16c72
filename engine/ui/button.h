#pragma once
// Button: a Selectable that runs its on_click listeners when pressed and released over it,
// or when clicked directly (the console, tests, keyboard shortcuts).
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ih {

class Button : public Selectable, public IPointerClickHandler {
  IH_COMPONENT(Button)

 public:
  UiEvent<> on_click;

  /// Runs on_click when interactable and active and enabled; returns whether it ran.
  bool click();
  /// How many times on_click ran (tests and the console read it).
  int click_count() const { return click_count_; }

  void on_pointer_click(PointerEventData& event) override;

 private:
  static void bind(MessageTable& t);
  int click_count_ = 0;
};

}  // namespace ih
