/*
 * Checks how the game's data folder is chosen: a folder named by the caller is taken as given, and
 * without one the lookup starts from the executable's path and tries the installed and the built
 * layout. The first test writes small file trees under a temporary root and compares the folder or
 * the error text; the others need no files of their own.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/prefs/prefs_test_support.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, FoundBesideTheExecutableAsInstalledOrAsBuilt) {
  struct Case {
    const char* name;
    std::vector<std::string> data_files;  // relative to the case's root
    std::string expected;                 // relative to the root; empty: not found
  };
  // Normalised because fs::path compares element by element: bin/../x and x are different paths to
  // EXPECT_EQ even where they name the same folder.
  const std::string installed = (fs::path("bin") / installed_data_from_executable()).lexically_normal().string();
  const Case cases[] = {
      {"installed", {installed + "/settings.json"}, installed},
      {"built", {"bin/data/settings.json"}, "bin/data"},
      {"both: the installed layout wins", {"bin/data/settings.json", installed + "/settings.json"}, installed},
      {"a folder without settings is not the data", {installed + "/levels.json", "bin/data/store.json"}, ""},
      {"nothing there", {}, ""},
  };
  for (const Case& c : cases) {
    test::TempDir root;
    // Made for each case, even the one without files, since a path through bin/.. resolves on disk
    // only if bin exists.
    fs::create_directories(root.path() / "bin");
    for (const std::string& file : c.data_files) {
      fs::create_directories((root.path() / file).parent_path());
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the lookup runs.
      std::ofstream(root.path() / file) << "{}";
    }
    // No file called ironhollow is created; the lookup needs just the path.
    const DataFolderResult found = find_data_folder(std::nullopt, root.path() / "bin" / "ironhollow");
    if (c.expected.empty()) {
      EXPECT_EQ(found.folder, fs::path()) << c.name;
      EXPECT_TRUE(found.error.starts_with("cannot find the game's data (looked in ")) << c.name << ": " << found.error;
      EXPECT_NE(found.error.find("--data DIR"), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(found.folder, root.path() / c.expected) << c.name;
      EXPECT_EQ(found.error, "") << c.name;
    }
  }
}

TEST(DataFolder, TheNamedFolderIsTakenAsItIs) {
  const DataFolderResult named = find_data_folder(fs::path("/no/such/data"), "/usr/bin/ironhollow");
  EXPECT_EQ(named.folder, fs::path("/no/such/data")) << "the catalogues then say what is missing";
  EXPECT_EQ(named.error, "");
  // With neither a named folder nor an executable path there is nowhere to start, and the error
  // still has to mention the option.
  const DataFolderResult unknown = find_data_folder(std::nullopt, fs::path());
  EXPECT_NE(unknown.error.find("--data DIR"), std::string::npos) << unknown.error;
}

TEST(DataFolder, TheRunningExecutableIsThisProgram) {
  // The argument must not come back as the answer; the expected name is that of the test program,
  // so renaming that program breaks this line.
  EXPECT_EQ(running_executable("whatever").filename(), "ironhollow_tests");
}

}  // namespace
}  // namespace ih
