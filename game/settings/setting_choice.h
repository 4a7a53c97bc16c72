#pragma once
// SettingChoice: one of the player's settings chosen from a short list (a switch, a window
// mode, a difficulty): it steps through the list or takes an entry, stores it at once, and
// shows the choice: its name on a label, the chosen one of a row of buttons lit, and a line
// that describes it, each in the player's language.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/state/pref_keys.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

class Image;
class Text;

class SettingChoice : public Component {
  IH_COMPONENT(SettingChoice)

 public:
  /// The setting (one of PlayerSettings').
  const keys::IntKey* key = nullptr;
  /// The values offered, in order, and their names.
  std::vector<int> values;
  std::vector<TranslatedText> names;
  /// Shows the chosen name (optional).
  Ref<Text> label;
  /// One button face per value, lit for the chosen one (optional).
  std::vector<Ref<Image>> faces;
  Color lit{0.93f, 0.62f, 0.16f, 0.95f};
  Color unlit{0.16f, 0.22f, 0.30f, 0.92f};
  /// A line per value that says what it does (optional).
  Ref<Text> description;
  std::vector<TranslatedText> descriptions;

  /// Steps to the next value or the previous one, round the end of the list.
  void next();
  void previous();
  /// Takes the value at `index` of the list.
  void choose(int index);
  /// Index of the value stored now (the nearest one below it when it is not in the list).
  int chosen() const;

 protected:
  void on_enable() override { refresh(); }
  void update() override;

 private:
  static void bind(MessageTable& t);
  void refresh();
  int revision_ = -1;
};

}  // namespace ih
