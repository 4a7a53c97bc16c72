#pragma once
// A language file: an XML document whose root "Language" carries the language number ("ID")
// and name ("LANG"); every child element is one text, its "key" attribute the key and its
// content the translation.
#include <map>
#include <string>

#include "game/data/json_file.h"

namespace ih {

struct LanguageFile {
  int id = 0;
  std::string name;
  std::map<std::string, std::string> texts;
};

/// Reads one file; the error names the file and what is wrong with it. Entries without a key
/// are skipped and a repeated key keeps its first text (both logged).
Loaded<LanguageFile> read_language_file(const std::string& path);

}  // namespace ih
