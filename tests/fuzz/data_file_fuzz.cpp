// Fuzz target: one of the data files (IRONHOLLOW_FUZZ_FILE names it) read from arbitrary
// bytes by its loader. A loader answers with its catalogue or one error line; nothing else
// may happen.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/engine.h"
#include "fuzz_support.h"
#include "game/audio/subtitle_catalog.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/soldiers/difficulty_catalog.h"
#include "game/kit/soldiers/soldier_catalog.h"
#include "game/kit/weapon_catalog.h"
#include "game/menus/links.h"
#include "game/mission/level_catalog.h"
#include "game/store/store_catalog.h"

namespace {

using namespace ih;

template <class Catalog>
std::string load(const std::filesystem::path& file) {
  const Loaded<Catalog> loaded = Catalog::load_file(file);
  return loaded.ok() ? "" : loaded.error;
}

std::string load_settings(const std::filesystem::path& file) {
  const Loaded<links::Values> loaded = links::read(file.parent_path());
  return loaded.ok() ? "" : loaded.error;
}

struct Loader {
  std::string_view file;
  std::string (*read)(const std::filesystem::path&);
};

constexpr Loader k_loaders[] = {
    {WeaponCatalog::k_file_name, &load<WeaponCatalog>},
    {EnvironmentCatalog::k_file_name, &load<EnvironmentCatalog>},
    {LevelCatalog::k_file_name, &load<LevelCatalog>},
    {SoldierCatalog::k_file_name, &load<SoldierCatalog>},
    {DifficultyCatalog::k_file_name, &load<DifficultyCatalog>},
    {StoreCatalog::k_file_name, &load<StoreCatalog>},
    {SubtitleCatalog::k_file_name, &load<SubtitleCatalog>},
    {links::k_file_name, &load_settings},
};

const Loader& loader() {
  static const Loader* found = [] {
    for (const Loader& l : k_loaders) {
      if (l.file == IRONHOLLOW_FUZZ_FILE) return &l;
    }
    std::fprintf(stderr, "fuzz: no loader reads %s\n", IRONHOLLOW_FUZZ_FILE);
    std::abort();
  }();
  return *found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The loaders log through the current engine; one quiet engine serves every input.
  static Engine engine(EngineOptions::quiet());
  const std::filesystem::path file = fuzz::write_scratch_file(std::string(loader().file), data, size);
  const std::string error = loader().read(file);
  // A refusal always says which file it was.
  if (!error.empty() && error.find(loader().file) == std::string::npos) {
    std::fprintf(stderr, "fuzz: the error does not name the file: %s\n", error.c_str());
    std::abort();
  }
  engine.log().clear();
  return 0;
}
