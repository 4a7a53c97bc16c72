/*
 * Replaces a label's text with its translation. The captured text stays the lookup key, so
 * refresh() can run repeatedly.
 */
#include "game/ui/localised_text.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace ih {

std::string TextTranslations::translate(std::string_view key) const {
  if (lookup) {
    if (std::optional<std::string> found = lookup(key)) return *found;
  }
  return std::string(key);
}

void LocalisedText::refresh() {
  Text* label = get_component<Text>();
  if (!label) return;
  // Captured once, as a later refresh would otherwise read a translation back as the key.
  if (!captured_) {
    key_ = label->text;
    captured_ = true;
  }
  const TextTranslations* translations = game_object().engine().find_service<TextTranslations>();
  label->text = translations ? translations->translate(key_) : key_;
}

}  // namespace ih
