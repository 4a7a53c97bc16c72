#pragma once
// Langauge_Changer_UI_Text: shows its label in the player's language. The label's text the
// first time it is shown is the key; every time the label is shown its translation replaces
// it, so a label switched off and on again follows a change of language. The shared UI
// builders put it on every label that shows words.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace ih {

class Text;

/// Words to show in the player's language: a key and the values for its "{0}", "{1}"... places.
struct TranslatedText {
  std::string key;
  std::vector<std::string> values;
  /// The text in English (the key with its values), as shown without language texts.
  std::string english() const;
};

class Langauge_Changer_UI_Text : public Component {
  IH_COMPONENT(Langauge_Changer_UI_Text)

 public:
  std::string temp;                ///< the key, captured the first time the label is shown
  bool save_orignal_word = false;  ///< the key has been captured
  /// Numbers and names put into the translation's "{0}", "{1}"... places, in order.
  std::vector<std::string> values;

  /// Shows the translation now (capturing the key the first time); nothing without a manager.
  void refresh();
  /// Shows `key` with `values` from now on, in the player's language.
  void show(const std::string& key, std::vector<std::string> shown_values = {});

 protected:
  void on_enable() override { refresh(); }
};

/// Puts the translation of `key` with `values` on `label` and keeps it so on every show: the
/// way code writes words, or words with numbers, into a label.
void show_translated(Text& label, const std::string& key, std::vector<std::string> values = {});
inline void show_translated(Text& label, const TranslatedText& text) { show_translated(label, text.key, text.values); }

/// Whether a label's text is words to translate rather than a number or a sign ("0", "<", "12 %").
bool shows_words(const std::string& text);

}  // namespace ih
