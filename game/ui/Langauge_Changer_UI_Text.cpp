#include "game/ui/Langauge_Changer_UI_Text.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/menus/Language_Changer_Manager.h"

namespace ih {

void Langauge_Changer_UI_Text::refresh() {
  Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
  Text* label = get_component<Text>();
  if (!manager || !label) return;
  if (!save_orignal_word) {
    temp = label->text;
    save_orignal_word = true;
  }
  label->text = values.empty() ? manager->GetText(temp) : Language_Changer_Manager::compose(temp, values);
}

void Langauge_Changer_UI_Text::show(const std::string& key, std::vector<std::string> shown_values) {
  temp = key;
  values = std::move(shown_values);
  save_orignal_word = true;
  if (Text* label = get_component<Text>()) {
    // Without a manager the key itself, with its values, is the text.
    label->text = Language_Changer_Manager::compose(temp, values);
  }
  refresh();
}

std::string TranslatedText::english() const {
  std::string text = key;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
      text.replace(at, mark.size(), values[i]);
    }
  }
  return text;
}

void show_translated(Text& label, const std::string& key, std::vector<std::string> values) {
  Object& o = label.game_object();
  Langauge_Changer_UI_Text* translated = o.get_component<Langauge_Changer_UI_Text>();
  if (!translated) {
    label.text = key;  // what the new component captures before it is told the values
    translated = &o.add_component<Langauge_Changer_UI_Text>();
  }
  translated->show(key, std::move(values));
}

bool shows_words(const std::string& text) {
  int letters = 0;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    i += length;
    const bool ascii_letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Latin-1 signs, punctuation, arrows, shapes and symbols are not letters.
    const bool sign = (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF);
    if (ascii_letter || (c >= 0x80 && !sign)) ++letters;
  }
  // A single letter is a key cap or a sign ("T", "x"), not a word.
  return letters >= 2;
}

}  // namespace ih
