// Fuzz target: the preference store opened from arbitrary bytes. The input is the store file,
// or, when it starts with 'W', a store file and its write-ahead log (two bytes give the
// store's length). Whatever the bytes, the store opens, and the player's data survives: a
// file it refuses is moved aside unchanged, and a file it takes keeps its values through a
// commit and a reopen.
#include <fstream>
#include <iterator>
#include <string>

#include "engine/engine.h"
#include "fuzz_support.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace {

using namespace ih;
using fuzz::fault;
namespace fs = std::filesystem;

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fault("cannot write " + file.string());
}

/// The file the store moved aside, if it moved one.
std::optional<fs::path> moved_aside(const fs::path& folder) {
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
        !name.ends_with("-journal")) {
      return e.path();
    }
  }
  return std::nullopt;
}

/// Equal values, a NaN matching a NaN.
bool same_value(const PrefValue& a, const PrefValue& b) {
  const auto* fa = std::get_if<float>(&a);
  const auto* fb = std::get_if<float>(&b);
  if (fa && fb && *fa != *fa && *fb != *fb) return true;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Engine engine(EngineOptions::quiet());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view store_bytes = input;
  std::string_view wal_bytes;
  if (input.size() >= 3 && input[0] == 'W') {
    const size_t length = static_cast<uint8_t>(input[1]) << 8 | static_cast<uint8_t>(input[2]);
    store_bytes = input.substr(3, length);
    wal_bytes = input.substr(std::min(input.size(), 3 + length));
  }

  const fs::path folder = fuzz::scratch_folder() / "profile";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.sqlite3";
  write_all(file, store_bytes);
  if (!wal_bytes.empty()) write_all(folder / "prefs.sqlite3-wal", wal_bytes);

  std::map<std::string, PrefValue, std::less<>> before;
  {
    std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::open(file);
    if (!store) fault("a store in a writable folder did not open");
    if (const std::optional<fs::path> aside = moved_aside(folder)) {
      if (read_all(*aside) != store_bytes) fault("the store moved aside is not the file as it was");
      if (!store->values().empty()) fault("the fresh store after a move aside is not empty");
    }
    before = store->values();
    store->set_int("fuzz_written", 7);
    if (!store->commit()) fault("a commit to an opened store failed");
  }
  std::unique_ptr<SqlitePrefsStore> reopened = SqlitePrefsStore::open(file);
  if (!reopened) fault("the store did not open again");
  if (reopened->get_int("fuzz_written") != 7) fault("the committed value is lost");
  for (const auto& [key, value] : before) {
    if (key == "fuzz_written") continue;
    const std::optional<PrefValue> now = reopened->get(key);
    if (!now || !same_value(*now, value)) fault("the value of " + key + " changed across a reopen");
  }
  engine.log().clear();
  return 0;
}
