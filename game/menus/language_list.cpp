/*
 * Holds the table of languages and derives the list of file paths from it. Both keep the same
 * order, so one language number serves as index into either.
 */
#include "game/menus/language_list.h"

namespace ih {

// A row's position is the number that saved choices and the files' ID attributes refer to, so a
// row inserted in the middle would shift every language after it. A new one belongs at the end,
// with k_language_count raised to match. Arabic must stay at 5, where k_arabic_language expects
// it.
const std::array<LanguageEntry, k_language_count + 1> k_languages{{
    {"", "", "", false},
    {"EN", "English", "en.xml", false},
    {"ES", "Español", "es.xml", false},
    {"FR", "Français", "fr.xml", false},
    {"DE", "Deutsch", "de.xml", false},
    {"AR", "العربية", "ar.xml", true},
    {"PT", "Português", "pt.xml", false},
    {"RU", "Русский", "ru.xml", false},
    {"TR", "Türkçe", "tr.xml", false},
    {"IT", "Italiano", "it.xml", false},
    {"NL", "Nederlands", "nl.xml", false},
    {"PL", "Polski", "pl.xml", false},
    {"ID", "Bahasa Indonesia", "id.xml", false},
    {"MS", "Bahasa Melayu", "ms.xml", false},
    {"VI", "Tiếng Việt", "vi.xml", false},
    {"TH", "ไทย", "th.xml", false},
    {"HI", "हिन्दी", "hi.xml", false},
    {"UR", "اردو", "ur.xml", true},
    {"BN", "বাংলা", "bn.xml", false},
    {"FA", "فارسی", "fa.xml", true},
    {"ZH", "中文", "zh.xml", false},
    {"JA", "日本語", "ja.xml", false},
    {"KO", "한국어", "ko.xml", false},
    {"FIL", "Filipino", "fil.xml", false},
    {"SV", "Svenska", "sv.xml", false},
    {"NO", "Norsk", "no.xml", false},
    {"DA", "Dansk", "da.xml", false},
    {"FI", "Suomi", "fi.xml", false},
    {"EL", "Ελληνικά", "el.xml", false},
    {"CS", "Čeština", "cs.xml", false},
    {"HU", "Magyar", "hu.xml", false},
    {"RO", "Română", "ro.xml", false},
    {"UK", "Українська", "uk.xml", false},
    {"HE", "עברית", "he.xml", true},
    {"SW", "Kiswahili", "sw.xml", false},
}};

std::vector<std::string> language_file_paths(const std::filesystem::path& data_dir) {
  std::vector<std::string> paths;
  for (const LanguageEntry& entry : k_languages) {
    // An empty file name still adds an empty path; without that slot en.xml would land at 0
    // instead of 1.
    paths.push_back(*entry.file ? (data_dir / "lang" / entry.file).string() : std::string());
  }
  return paths;
}

}  // namespace ih
