#pragma once
// can_enable: keeps its object hidden until the release date has been reached, unless it is
// the language button or may show without the date.
#include "engine/core/component.h"

namespace ih {

class can_enable : public Component {
  IH_COMPONENT(can_enable)

 public:
  bool is_language_changer_button = false;
  bool can_show_without_date = false;

 protected:
  void on_enable() override { hide_before_release(); }
  void start() override { hide_before_release(); }

 private:
  void hide_before_release();
};

}  // namespace ih
