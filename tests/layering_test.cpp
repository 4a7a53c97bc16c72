// The layers only include downwards: engine <- platform <- game <- scenes <- app. Game and
// scenes never include a platform backend (only the app picks them), and game/state/ sits
// below the other game folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "tests/platform/prefs/prefs_test_support.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;

/// A folder's place in the stack; higher layers may include lower ones.
struct Layer {
  std::string folder;  // "engine", "game/state", "game"...
  int rank;
};

/// The layer of a path from the source root, or none for tests, benchmarks and tools.
std::optional<Layer> layer_of(const std::string& path) {
  if (path.starts_with("game/state/")) return Layer{"game/state", 2};
  const std::pair<const char*, int> layers[] = {{"engine", 0}, {"platform", 1}, {"game", 3}, {"scenes", 4}, {"app", 5}};
  for (const auto& [folder, rank] : layers) {
    if (path.starts_with(std::string(folder) + "/")) return Layer{folder, rank};
  }
  return std::nullopt;
}

bool may_include(const Layer& from, const Layer& to) {
  const bool backend = to.folder == "platform";
  if (backend && (from.folder.starts_with("game") || from.folder == "scenes")) return false;
  return to.rank <= from.rank;
}

using Inclusion = std::pair<std::string, std::string>;  // including file, included header

/// The quoted header of an `#include "..."` line (spaces allowed around '#'), or empty.
std::string included_header(std::string_view line) {
  auto skip_spaces = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_spaces();
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  skip_spaces();
  if (!line.starts_with("include")) return {};
  line.remove_prefix(7);
  skip_spaces();
  if (!line.starts_with('"')) return {};
  line.remove_prefix(1);
  const size_t close = line.find('"');
  return close == std::string_view::npos ? std::string() : std::string(line.substr(0, close));
}

/// Every include in the layered folders under `root` that breaks the layering; an include
/// that is not a path from the source root counts too, so none slips past the check.
std::set<Inclusion> layer_violations(const fs::path& root) {
  std::set<Inclusion> found;
  for (const char* top : {"engine", "platform", "game", "scenes", "app"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const std::optional<Layer> from = layer_of(file);
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        const std::string header = included_header(line);
        if (header.empty()) continue;
        const std::optional<Layer> to = layer_of(header);
        if (!fs::exists(root / header) || (to && !may_include(*from, *to))) found.emplace(file, header);
      }
    }
  }
  return found;
}

TEST(Layering, TheCheckCatchesUpwardIncludesAndPathsFromElsewhere) {
  TempDir root;
  const auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories((root.path() / path).parent_path());
    std::ofstream(root.path() / path) << text;
  };
  write("engine/core.h", "#include \"game/state/run.h\"\n");
  write("platform/window.h", "#include \"engine/core.h\"\n");
  write("game/state/run.h", "  #  include \"game/hud/hud.h\" // upwards inside the game\n#include \"engine/core.h\"\n");
  write("game/hud/hud.h", "#include \"game/state/run.h\"\n#include \"platform/window.h\"\n#include \"scenes/boot.h\"\n");
  write("scenes/boot.h", "#include \"game/hud/hud.h\"\n#include \"hud.h\"\n");
  write("app/main.cpp", "#include \"platform/window.h\"\n#include \"scenes/boot.h\"\n#include <vector>\n");
  const std::set<Inclusion> expected = {
      {"engine/core.h", "game/state/run.h"},    {"game/state/run.h", "game/hud/hud.h"},
      {"game/hud/hud.h", "platform/window.h"}, {"game/hud/hud.h", "scenes/boot.h"},
      {"scenes/boot.h", "hud.h"},
  };
  EXPECT_EQ(layer_violations(root.path()), expected);
}

TEST(Layering, TheGameIncludesOnlyDownwards) {
  std::string problems;
  for (const auto& [file, header] : layer_violations(IRONHOLLOW_SOURCE_DIR)) {
    problems += "\n  " + file + " includes " + header;
  }
  EXPECT_EQ(problems, "") << "includes against the layering:" << problems;
}

}  // namespace
}  // namespace ih::test
