// Fuzz target: a language file read from arbitrary bytes. It is taken (a number, a name and
// texts by key) or refused with an error that names the file.
#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "fuzz_support.h"
#include "game/menus/language_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ih::Engine engine(ih::EngineOptions::quiet());
  const std::filesystem::path file = ih::fuzz::write_scratch_file("xx.xml", data, size);
  const ih::Loaded<ih::LanguageFile> loaded = ih::read_language_file(file.string());
  if (!loaded.ok() && loaded.error.find(file.string()) == std::string::npos) {
    std::fprintf(stderr, "fuzz: the error does not name the file: %s\n", loaded.error.c_str());
    std::abort();
  }
  engine.log().clear();
  return 0;
}
