#pragma once
// The languages the menu offers. The list's index is the language number: it is what
// "lang_int" and "language_selected" store, and the position of the language's file in
// the language text manager's file list. Number 0 is no language (the list never shows it).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace ih {

struct LanguageEntry {
  const char* code;  ///< short code shown on the badge
  const char* name;  ///< the language's own name, in its own script
  const char* file;  ///< file name in data/lang/
  bool right_to_left;
};

inline constexpr int k_language_count = 34;
/// English, the language the keys are written in and the one shown when no other applies.
inline constexpr int k_default_language = 1;
/// Arabic: its texts are shaped before they are shown.
inline constexpr int k_arabic_language = 5;

/// Entry n is language n; entry 0 is empty.
extern const std::array<LanguageEntry, k_language_count + 1> k_languages;

/// The file list the language text manager reads, one path per language number ("" for 0).
std::vector<std::string> language_file_paths(const std::filesystem::path& data_dir);

}  // namespace ih
