#pragma once
// SettingsScreen: the tabbed settings screen of the main menu and of the pause panel. It
// shows one tab at a time (its tab button lit), changes tabs with the tab buttons or the
// gamepad's shoulder buttons, and puts the shown tab's settings back to their defaults.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Image;
class Object;
class Text;

enum class SettingsTab { View = 0, Controls = 1, Gamepad = 2, Difficulty = 3, Display = 4, Audio = 5 };

class SettingsScreen : public Component {
  IH_COMPONENT(SettingsScreen)

 public:
  static constexpr int k_tab_count = 6;

  /// One page and one tab button face per tab, in the order of SettingsTab.
  std::vector<Ref<Object>> pages;
  std::vector<Ref<Image>> tab_faces;
  /// The line under the pages that tells what a reset or a rebinding did.
  Ref<Text> notice;
  /// The music and sound switch buttons (a reset switches back on what is off).
  Ref<Object> music_button;
  Ref<Object> sound_button;
  /// Sliders that load their stored value on "set_value" (look sensitivity, volumes).
  std::vector<Ref<Object>> stored_sliders;

  int tab() const { return tab_; }
  /// Shows tab `index` (message "show_tab").
  void show_tab(int index);
  void next_tab();
  void previous_tab();
  /// The shown tab's settings back to their defaults (message "reset_tab").
  void reset_tab();

 protected:
  void on_enable() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  void reset_audio();

  int tab_ = 0;
};

}  // namespace ih
