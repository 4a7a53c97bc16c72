#pragma once
// LocalisedText: shows its label in the player's language. The label's text when it is first
// shown is the key; each time the label is shown again the key's translation replaces it.
// Translations come from the engine's TextTranslations, which the language texts fill; a key
// without a translation (or a game without language texts) shows the key itself.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/engine.h"

namespace ih {

/// Where labels look up their translations; `lookup` is left empty until language texts exist.
class TextTranslations : public EngineService {
 public:
  explicit TextTranslations(Engine&) {}
  std::function<std::optional<std::string>(std::string_view key)> lookup;

  /// The translation of `key`, or `key` itself.
  std::string translate(std::string_view key) const;
};

class LocalisedText : public Component {
  IH_COMPONENT(LocalisedText)

 public:
  /// The key captured from the label (empty until the label was first shown).
  const std::string& key() const { return key_; }
  /// Shows the label's translation now (capturing the key the first time).
  void refresh();

 protected:
  void on_enable() override { refresh(); }

 private:
  std::string key_;
  bool captured_ = false;
};

}  // namespace ih
