/*
 * Tests a key-value preference store kept in an SQLite file, mostly by closing one store and
 * opening another on the same path. What the second one reads must have come from disk. Small
 * helpers work around the store: some run raw SQL or count rows over a separate connection, others
 * read, write or damage the file's bytes. Two parameterised suites feed it files that must be
 * moved aside and surroundings that block writing. LogCapture objects collect what is logged while
 * they live, so where one is declared decides which lines a check sees.
 */
#include "platform/prefs/sqlite_prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "tests/platform/prefs/prefs_test_support.h"

namespace ih {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;
using Values = std::map<std::string, PrefValue, std::less<>>;

/// Runs SQL on the file through a connection of its own, as another program would.
void exec_sql(const fs::path& file, const std::string& sql) {
  // The ASSERTs return from this helper alone; the calling test carries on unless it checks
  // HasFatalFailure().
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied out because SQLite allocates it and sqlite3_free releases it on the next
  // line. The result is asserted only after the connection is closed, since a failing ASSERT
  // returns at once.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Yields -1 when opening, preparing or stepping fails, a number that no real count can equal, so a
// failure cannot pass for an empty table.
int64_t count_rows(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  int64_t n = -1;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    n = sqlite3_column_int64(s, 0);
  }
  // The statement goes before the connection, because sqlite3_close refuses to close while a
  // statement is still open. Both calls accept null, which covers a chain that stopped early.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// that care about the difference check that it exists first.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // bytes are on file when the next reader opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The C++ standard fixes the output of mt19937 for a given seed, so the same n and seed give the
// same bytes on every run.
std::string random_bytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// A variant holds one alternative at a time, so at most one of the three setters runs for a key.
// The values stay pending until the caller commits.
void set_all(PrefsStore& store, const Values& values) {
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int32_t>(&value)) store.set_int(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.set_float(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.set_string(key, *s);
  }
}

size_t count_lines(const Log& log, std::string_view needle) {
  size_t n = 0;
  // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
  for (const auto& line : log.lines()) n += line.text.find(needle) != std::string::npos;
  return n;
}

/// True for "prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS", with "-N" after it when `counter` is
/// allowed.
bool is_moved_name(std::string_view name, bool counter) {
  constexpr std::string_view k_prefix = "prefs.sqlite3.corrupt-";
  if (!name.starts_with(k_prefix)) return false;
  name.remove_prefix(k_prefix.size());
  // Takes n digits off the front of name. On failure name is left as it was, and the callers below
  // then give up.
  auto digits = [&](size_t n) {
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    name.remove_prefix(n);
    return true;
  };
  // Traced with "20250102-030405-2" left after the prefix: eight digits go, then the dash, then
  // six digits, which leaves "-2". That passes only when counter is true.
  if (!digits(8) || !name.starts_with('-')) return false;
  name.remove_prefix(1);
  if (!digits(6)) return false;
  if (name.empty()) return true;
  if (!counter || !name.starts_with('-')) return false;
  name.remove_prefix(1);
  // The rest must be digits to its end, so a companion such as "...-030405-wal" is refused even
  // with counter set. The check for empty is needed because digits(0) succeeds, which would let a
  // bare trailing dash through.
  return !name.empty() && digits(name.size());
}

// Covers the int32 limits, an empty string, multi-byte UTF-8, a string with a NUL inside (built
// with an explicit length of 3, or it would end at "a"), a long string and a key with quotes that
// would break SQL pasted together from text.
TEST(SqlitePrefsStore, ValuesOfEveryTypeSurviveReopen) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir / "prefs.sqlite3";
  const Values first = {
      {"total_coins", int32_t{1250}},
      {"int_min", int32_t{INT32_MIN}},
      {"int_max", int32_t{INT32_MAX}},
      {"volume", 0.35f},
      {"player_name", std::string("Rin")},
      {"empty", std::string()},
      {"utf8", std::string("Zo\xC3\xAB \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A")},
      {"with_nul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'x')},
      {"key with spaces and 'quotes'", int32_t{3}},
  };
  {
    // The inner block destroys the store before the file is opened again, so the next session
    // starts from the file and not from values in memory.
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    set_all(*store, first);
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(store->pending_writes(), 0u);
  }
  // A later session overwrites some keys; the rest must keep their first values.
  Values second = first;
  // The expected map is edited by hand alongside the store's own writes below, so comparing whole
  // maps also catches keys that were lost or added.
  second["total_coins"] = int32_t{-20};
  second["player_name"] = std::string("Kato");
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->values(), first);
    store->set_int("total_coins", -20);
    store->set_string("player_name", "Kato");
    ASSERT_TRUE(store->commit());
  }
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->values(), second);
  // The log was captured from the start, so this covers all three openings and both commits.
  EXPECT_EQ(log.problems(), "");
}

TEST(SqlitePrefsStore, ReadingAnotherTypeAfterReopenYieldsTheReadersDefault) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    store->set_int("as_int", 5);
    store->set_float("as_float", 2.5f);
    store->set_string("as_string", "7");
    store->set_int("changes_type", 1);
    ASSERT_TRUE(store->commit());
    store->set_float("changes_type", 9.5f);  // the same key, later, with another type
    ASSERT_TRUE(store->commit());
  }
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("as_int", -1), 5);
  EXPECT_EQ(store->get_float("as_int", -1.0f), -1.0f);
  EXPECT_EQ(store->get_string("as_int", "d"), "d");
  EXPECT_EQ(store->get_float("as_float", -1.0f), 2.5f);
  EXPECT_EQ(store->get_int("as_float", -1), -1);
  EXPECT_EQ(store->get_string("as_float", "d"), "d");
  EXPECT_EQ(store->get_string("as_string", "d"), "7");
  EXPECT_EQ(store->get_int("as_string", -1), -1);  // no parsing of "7"
  EXPECT_EQ(store->get_float("as_string", -1.0f), -1.0f);
  // The second commit has to replace the stored type together with the value. Were the old type
  // kept, the key would not read back as the float 9.5.
  EXPECT_EQ(store->get_int("changes_type", -1), -1);
  EXPECT_EQ(store->get_float("changes_type", -1.0f), 9.5f);
}

TEST(SqlitePrefsStore, FloatsReadBackBitIdentical) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  // Values are kept and compared as bit patterns because float comparison cannot do the job: a NaN
  // is unequal to itself, and -0 equals 0.
  const uint32_t bits[] = {
      std::bit_cast<uint32_t>(0.1f),  std::bit_cast<uint32_t>(1.0f / 3.0f),
      std::bit_cast<uint32_t>(5.0f),  // whole: must not come back as an integer
      0x3f800001u,                    // one ulp above 1
      0x80000000u,                    // -0
      0x00000001u, 0x007fffffu,       // smallest and largest subnormal
      0x00800000u, 0x7f7fffffu,       // smallest normal, largest finite
      0x7f800000u, 0xff800000u,       // infinities
      0x7fc12345u, 0xffc00001u,       // quiet NaNs with payloads
  };
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    for (size_t i = 0; i < std::size(bits); ++i) {
      store->set_float(std::string("f").append(std::to_string(i)), std::bit_cast<float>(bits[i]));
    }
    ASSERT_TRUE(store->commit());
  }
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  for (size_t i = 0; i < std::size(bits); ++i) {
    std::optional<PrefValue> v = store->get(std::string("f").append(std::to_string(i)));
    // The type is checked first because std::get throws when the variant holds something else, for
    // instance if 5.0 had come back as an integer.
    ASSERT_TRUE(v && std::holds_alternative<float>(*v)) << "f" << i;
    EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(*v)), bits[i])
        << "f" << i << " expected bits 0x" << std::hex << bits[i];
  }
}

TEST(SqlitePrefsStore, PendingWritesReachTheFileOnlyAtCommit) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  auto writer = SqlitePrefsStore::open(file);
  ASSERT_NE(writer, nullptr);
  writer->set_int("total_coins", 100);
  ASSERT_TRUE(writer->commit());

  writer->set_int("total_coins", 40);
  writer->set_int("medic_pack_count", 2);
  EXPECT_EQ(writer->pending_writes(), 2u);
  {
    // The reader opens while the writer is still open with two writes pending, so it sees the last
    // committed state: 100 coins and no medic_pack_count key.
    auto reader = SqlitePrefsStore::open(file);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->get_int("total_coins"), 100);
    EXPECT_FALSE(reader->has_key("medic_pack_count"));
  }
  ASSERT_TRUE(writer->commit());
  EXPECT_EQ(writer->pending_writes(), 0u);
  auto reader = SqlitePrefsStore::open(file);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->get_int("total_coins"), 40);
  EXPECT_EQ(reader->get_int("medic_pack_count"), 2);
}

TEST(SqlitePrefsStore, AFailedCommitWritesNothingAndKeepsTheWritesPending) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir / "prefs.sqlite3";
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  store->set_int("medic_pack_count", 0);
  store->set_int("total_coins", 1000);
  ASSERT_TRUE(store->commit());

  // Refuse the second row of the next transaction, after the first one went in.
  exec_sql(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'total_coins' "
           "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  store->set_int("medic_pack_count", 1);  // sorts first, so it is written first
  store->set_int("total_coins", 750);
  // RAISE(ABORT) undoes just the failing statement and leaves the transaction open with
  // medic_pack_count already at 1. The reader below finds 0 only if the store rolls the whole
  // transaction back.
  EXPECT_FALSE(store->commit());
  // Trying again for the same reason must neither drop the two pending writes nor log the reason a
  // second time.
  EXPECT_FALSE(store->commit());
  EXPECT_EQ(store->pending_writes(), 2u);
  EXPECT_EQ(count_lines(log.log(), "disk says no"), 1u) << "one line per reason, not per frame";
  {
    auto reader = SqlitePrefsStore::open(file);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->get_int("medic_pack_count"), 0);
    EXPECT_EQ(reader->get_int("total_coins"), 1000);
  }

  exec_sql(file, "DROP TRIGGER refuse");
  // No setter is called again: the two writes still pending from the failed attempts are what
  // reaches the file now.
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(store->pending_writes(), 0u);
  auto reader = SqlitePrefsStore::open(file);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->get_int("medic_pack_count"), 1);
  EXPECT_EQ(reader->get_int("total_coins"), 750);
}

TEST(SqlitePrefsStore, ACommitBlockedByAnotherWriterSucceedsOnceItIsDone) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir / "prefs.sqlite3";
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without changing any row, so the store's commit
  // meets a lock held by another connection.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->set_int("total_coins", 5);
  EXPECT_FALSE(store->commit());
  EXPECT_EQ(store->pending_writes(), 1u);
  EXPECT_TRUE(log.log().contains(LogLevel::Warning, "locked")) << log.problems();
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  EXPECT_TRUE(store->commit());
  auto reader = SqlitePrefsStore::open(file);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->get_int("total_coins"), 5);
}

TEST(SqlitePrefsStore, UnusableRowsAreSkippedWithAWarningAndKeptOnDisk) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir / "prefs.sqlite3";
  // The table is built by hand to hold rows the setters would not produce. Its value column has no
  // declared type, so SQLite keeps each value in the form given here and does not convert '0.5' to
  // a number. Type 0 marks an int, 1 a float and 2 a string. 4294967296 is 2^32, which would
  // become 0 if cut to 32 bits, and the blob has two bytes where a float needs four.
  exec_sql(file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
           "WITHOUT ROWID;"
           "INSERT INTO prefs VALUES ('total_coins', 0, 1250), ('volume', 1, 0.5),"
           " ('player_name', 2, 'Rin'), ('from_a_newer_game', 7, 1),"
           " ('coins_as_text', 0, 'lots'), ('too_big', 0, 4294967296),"
           " ('float_as_text', 1, '0.5'), ('string_as_number', 2, 12),"
           " ('nothing', 0, NULL), ('short_blob', 1, x'0102')");
  const std::vector<std::string> skipped = {"from_a_newer_game", "coins_as_text",    "too_big",
                                            "float_as_text",     "string_as_number", "nothing",
                                            "short_blob"};
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    const Values usable = {{"total_coins", int32_t{1250}},
                           {"volume", 0.5f},
                           {"player_name", std::string("Rin")}};
    EXPECT_EQ(store->values(), usable);
    for (const auto& key : skipped) {
      // The quotes around the key are part of the match, so each of the seven bad rows needs a
      // warning that names it exactly.
      EXPECT_TRUE(log.log().contains(LogLevel::Warning, "skipped key '" + key + "'")) << key;
    }
    EXPECT_TRUE(log.log().contains(LogLevel::Warning, "unknown type 7"));
    store->set_int("coins_as_text", 3);  // a fresh write repairs a bad row
    ASSERT_TRUE(store->commit());
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.sqlite3"}) << "nothing moved aside";
  // Ten rows went in, three usable and seven skipped. The write to coins_as_text replaces its row,
  // so the count stays at ten.
  EXPECT_EQ(count_rows(file), 10) << "skipped keys stay in the file";
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("coins_as_text", -1), 3);
}

TEST(SqlitePrefsStore, AStoreThatCannotBeCreatedIsNullAndLogged) {
  TempDir dir;
  write_bytes(dir / "file", "not a folder");
  // In the first path the parent folder does not exist; in the second the parent is a regular
  // file. The capture is made anew for each, so a message about the first cannot satisfy the check
  // on the second.
  for (const fs::path& file : {dir / "missing" / "prefs.sqlite3", dir / "file" / "prefs.sqlite3"}) {
    LogCapture log;
    EXPECT_EQ(SqlitePrefsStore::open(file), nullptr) << file;
    EXPECT_TRUE(log.log().contains(LogLevel::Error, "cannot open preference store " + file.string()))
        << log.problems();
  }
  // The missing parent folder must not have been created along the way.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"file"});
  EXPECT_EQ(read_bytes(dir / "file"), "not a folder");
}

/// A file at the store's path that must be moved aside rather than used.
struct UnusableFile {
  // Becomes the last part of the test's name, so it must be unique in the list and use only
  // letters, digits and underscores.
  const char* name;
  // Runs in an empty temporary folder and leaves a file or a folder at the path, in some cases
  // with a "-wal" file beside it.
  void (*make)(const fs::path& file);
  const char* reason;  // part of the logged reason
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the struct's
// namespace. Without it, failures would print the struct's raw bytes.
void PrintTo(const UnusableFile& f, std::ostream* os) { *os << f.name; }

void make_random_bytes(const fs::path& file) {
  // 8192 bytes is two whole 4096-byte pages, so the file is refused for its content and not for
  // its size.
  write_bytes(file, random_bytes(8192, 11));
  // The += works on a temporary copy of the path and appends plain text, giving
  // "prefs.sqlite3-wal"; the / operator would add a folder separator. The other seed makes the
  // log's bytes differ from the main file's.
  write_bytes(fs::path(file) += "-wal", random_bytes(1024, 12));
}
void make_foreign_database(const fs::path& file) {
  // A sound SQLite database, but one without a prefs table, so opening it without an error is not
  // enough to accept it.
  exec_sql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
}
void make_wrong_columns(const fs::path& file) {
  exec_sql(file, "CREATE TABLE prefs(name TEXT PRIMARY KEY, amount REAL); "
                 "INSERT INTO prefs VALUES('total_coins', 3)");
}
void make_unkeyed_table(const fs::path& file) {
  // The column names are right, but without a primary key nothing would stop two rows from sharing
  // one key.
  exec_sql(file, "CREATE TABLE prefs(key TEXT, type INTEGER, value)");
}
void make_damaged_pages(const fs::path& file) {
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 400; ++i) store->set_string("key" + std::to_string(i), std::string(40, 'v'));
    ASSERT_TRUE(store->commit());
  }
  std::string bytes = read_bytes(file);
  // Four hundred values of 40 characters fill well over three pages. The check makes sure the
  // noise below lands inside the file and does not lengthen it.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Two pages of noise cover bytes 4096 to 12287. The first page, with the header, stays whole, so
  // the file still looks like a database until its other pages are read.
  const std::string noise = random_bytes(2 * 4096, 13);
  bytes.replace(4096, noise.size(), noise);  // every page after the header page
  write_bytes(file, bytes);
}
/// A store of many values with its last byte gone: SQLite reads the missing byte as a zero, so
/// its own checks pass and one value would end in a NUL byte.
void make_cut_short(const fs::path& file) {
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 600; ++i) store->set_string("key_" + std::to_string(i), "value " + std::to_string(i));
    ASSERT_TRUE(store->commit());
  }
  // The store is closed by now, so its data is in the main file. Losing one byte leaves a size
  // that 4096 does not divide, which is the sign the expected reason names.
  fs::resize_file(file, fs::file_size(file) - 1);
}
void make_one_byte(const fs::path& file) { write_bytes(file, "x"); }
// In UTF-8 the byte C3 opens a two-byte sequence and 28 cannot continue it; the CAST stores the
// pair as text unchecked. Unlike a row of the wrong type, which is skipped, this gets the whole
// file moved aside.
void make_broken_text(const fs::path& file) {
  exec_sql(file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
           "WITHOUT ROWID;"
           "INSERT INTO prefs VALUES ('total_coins', 0, 10), ('name', 2, CAST(x'C328' AS TEXT))");
}
// Found by the fuzzer: a store whose header claims a newer write format (byte 18), with a
// short log beside it, opened read-only in a writable folder, and the game never saved again.
void make_newer_format(const fs::path& file) {
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    store->set_int("total_coins", 10);
    ASSERT_TRUE(store->commit());
  }
  std::string bytes = read_bytes(file);
  // Byte 18 of the SQLite header is the write version, where 1 and 2 are the known values. 0x12 is
  // 18 in decimal, the number the expected reason shows in brackets. SQLite treats a file with a
  // higher write version as read-only.
  bytes[18] = 0x12;
  write_bytes(file, bytes);
  // Eleven bytes are too few even for the 32-byte header of a WAL file.
  write_bytes(fs::path(file) += "-wal", std::string(11, '\0'));
}
void make_folder(const fs::path& file) {
  fs::create_directory(file);
  // The file inside lets the test see that the folder was moved with its contents.
  write_bytes(file / "inside", "kept");
}

class SqlitePrefsStoreUnusable : public testing::TestWithParam<UnusableFile> {};

// Each case runs its maker, remembers the bytes, opens the store on them, then looks for the same
// bytes under the new name and for a working store at the old path.
TEST_P(SqlitePrefsStoreUnusable, IsMovedAsideWithItsNameLoggedAndAFreshStoreStarts) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  GetParam().make(file);
  // A failed ASSERT inside the maker returns from the maker alone, so the test has to stop itself
  // here.
  if (HasFatalFailure()) return;
  const bool is_folder = fs::is_directory(file);
  // The contents are taken before the store opens, since afterwards a fresh file sits at this
  // path. A folder has no bytes to read and is checked through its inner file.
  const std::string original = is_folder ? "" : read_bytes(file);
  const fs::path wal = fs::path(file) += "-wal";
  const std::string original_wal = fs::exists(wal) ? read_bytes(wal) : "";

  LogCapture log;
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr) << log.problems();
    EXPECT_TRUE(store->values().empty());
    store->set_int("total_coins", 77);
    ASSERT_TRUE(store->commit());
  }

  // The moved file keeps its WAL and index beside it under the same new name.
  std::vector<std::string> moved;
  for (const auto& name : dir.entries()) {
    // With no earlier casualty in the folder the name needs no counter. Refusing one here also
    // keeps the "-wal" companion out of the list.
    if (is_moved_name(name, false)) moved.push_back(name);
  }
  ASSERT_EQ(moved.size(), 1u) << testing::PrintToString(dir.entries());
  const fs::path aside = dir / moved[0];
  EXPECT_TRUE(log.log().contains(LogLevel::Warning, aside.string())) << log.problems();
  EXPECT_TRUE(log.log().contains(LogLevel::Warning, GetParam().reason)) << log.problems();
  if (is_folder) {
    EXPECT_EQ(read_bytes(aside / "inside"), "kept");
  } else {
    // EXPECT_TRUE on the comparison, unlike EXPECT_EQ, does not print kilobytes of binary data on
    // failure.
    EXPECT_TRUE(read_bytes(aside) == original) << "moved, not rewritten";
  }
  if (!original_wal.empty()) {
    EXPECT_TRUE(read_bytes(fs::path(aside) += "-wal") == original_wal) << "the WAL moved with it";
  }

  // The fresh store opens without complaint and kept its write.
  const size_t lines_before = log.log().lines().size();
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("total_coins"), 77);
  // The log already holds the warning about the move, so the number of lines is compared and not
  // whether the log is empty.
  EXPECT_EQ(log.log().lines().size(), lines_before) << log.problems();
}

// Each maker is paired with a piece of the reason it must cause, so a file refused on the wrong
// grounds fails too.
INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefsStoreUnusable,
    testing::Values(UnusableFile{"random_bytes", make_random_bytes, "not a database"},
                    UnusableFile{"foreign_database", make_foreign_database, "tables: scores"},
                    UnusableFile{"wrong_columns", make_wrong_columns, "expected (key, type, value)"},
                    UnusableFile{"unkeyed_table", make_unkeyed_table, "keyed by key"},
                    UnusableFile{"damaged_pages", make_damaged_pages, "malformed"},
                    UnusableFile{"folder", make_folder, "cannot open"},
                    UnusableFile{"cut_short", make_cut_short, "not a whole number of 4096-byte pages"},
                    UnusableFile{"one_byte", make_one_byte, "its size, 1 byte,"},
                    UnusableFile{"broken_text", make_broken_text, "the value of 'name' is not UTF-8"},
                    UnusableFile{"newer_format", make_newer_format, "a file format this game cannot write (18)"}),
    [](const testing::TestParamInfo<UnusableFile>& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStore, AnEmptyFileIsLoggedAndStartsFresh) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  {
    LogCapture log;
    // The returned store is a temporary that is closed at the end of this statement, before the
    // file is cut to nothing below.
    ASSERT_NE(SqlitePrefsStore::open(file), nullptr);
    EXPECT_EQ(log.problems(), "") << "a first start is no news";
  }
  fs::resize_file(file, 0);
  LogCapture log;
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->values().empty());
  // The exact match, down to the final newline, also shows that nothing else was reported.
  EXPECT_EQ(log.problems(), "preference store " + file.string() + " is empty (0 bytes); starting a fresh one\n");
  store->set_int("total_coins", 5);
  EXPECT_TRUE(store->commit());
}

/// Surroundings that keep a healthy store from being written.
struct Unwritable {
  const char* name;
  const char* sidecar;  // the suffix of a folder put where SQLite keeps a companion file, or ""
  const char* reason;   // part of the logged reason
};
void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class SqlitePrefsStoreUnwritable : public testing::TestWithParam<Unwritable> {};

TEST_P(SqlitePrefsStoreUnwritable, IsReadAndKeptButSavesNothing) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  const Values saved = {{"total_coins", int32_t{1250}}, {"player_name", std::string("Rin")}};
  {
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr);
    set_all(*store, saved);
    ASSERT_TRUE(store->commit());
  }
  const std::string bytes = read_bytes(file);
  const std::string sidecar = GetParam().sidecar;
  // Held in an optional so that the read-only state can be ended by reset() partway through the
  // test, before the final reopening.
  std::optional<test::ReadOnlyFile> read_only;
  if (sidecar.empty()) {
    read_only.emplace(file);
    if (!read_only->holds()) GTEST_SKIP() << "this machine lets the test write a read-only file";
  } else {
    fs::create_directory(fs::path(file) += sidecar);
    // The + binds before the +=, so the path becomes for example "prefs.sqlite3-wal/inside". The
    // content shows later whether the folder was left alone.
    write_bytes(fs::path(file) += sidecar + "/inside", "kept");
  }

  {
    LogCapture log;
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr) << log.problems();
    EXPECT_EQ(store->values(), saved) << "the player plays on his progress";
    EXPECT_NE(store->unsaved_reason().find(GetParam().reason), std::string::npos)
        << store->unsaved_reason();
    store->set_int("total_coins", 0);
    EXPECT_FALSE(store->commit());
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(store->pending_writes(), 1u);
    // The whole log must equal this single line, so the two refused commits above may add nothing
    // to it.
    EXPECT_EQ(log.problems(), "preference store " + file.string() + " cannot be written (" +
                                  store->unsaved_reason() +
                                  "): the game runs on its values but saves nothing\n")
        << "said once when it opened, not at every commit";
  }
  // The counter is allowed here so that no form of moved name slips by: a healthy store must stay
  // where it is even when it cannot be written.
  for (const auto& name : dir.entries()) EXPECT_FALSE(is_moved_name(name, true)) << name;
  EXPECT_TRUE(read_bytes(file) == bytes) << "not written to";

  // Once the surroundings are mended, everything is still there and saving works again.
  read_only.reset();
  if (!sidecar.empty()) {
    EXPECT_EQ(read_bytes(fs::path(file) += sidecar + "/inside"), "kept");
    fs::remove_all(fs::path(file) += sidecar);
  }
  LogCapture log;
  auto store = SqlitePrefsStore::open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->values(), saved);
  // An empty reason means the store can save, which the commit below confirms.
  EXPECT_EQ(store->unsaved_reason(), "");
  store->set_int("total_coins", 3);
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(log.problems(), "");
}

// An empty suffix selects the read-only file; the other two put a folder where SQLite would keep
// its write-ahead log or shared memory file.
INSTANTIATE_TEST_SUITE_P(
    Surroundings, SqlitePrefsStoreUnwritable,
    testing::Values(Unwritable{"read_only_file", "", "the file is read-only"},
                    Unwritable{"wal_is_a_folder", "-wal", "prefs.sqlite3-wal is a folder"},
                    Unwritable{"shm_is_a_folder", "-shm", "prefs.sqlite3-shm is a folder"}),
    [](const testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStore, AMovedFileNeverReplacesAnEarlierOne) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir / "prefs.sqlite3";
  // Earlier casualties under the names this second and the next two would get.
  std::vector<std::string> decoys;
  const std::time_t now = std::time(nullptr);
  // The move takes its stamp from the clock a little later than now, so three consecutive seconds
  // are occupied in case the clock ticks over before the store opens.
  for (std::time_t t = now; t <= now + 2; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    decoys.push_back(std::string("prefs.sqlite3.corrupt-") + stamp);
    // Each decoy contains its own name, so both an overwritten and a swapped file would show.
    write_bytes(dir / decoys.back(), "earlier " + decoys.back());
  }
  const std::string garbage = random_bytes(4096, 1);
  write_bytes(file, garbage);
  ASSERT_NE(SqlitePrefsStore::open(file), nullptr);

  for (const auto& decoy : decoys) {
    EXPECT_EQ(read_bytes(dir / decoy), "earlier " + decoy);
  }
  std::vector<std::string> moved;
  for (const auto& name : dir.entries()) {
    // Passing with a counter but failing without one picks out the names that end in "-N". The
    // decoys pass both checks and drop out.
    if (is_moved_name(name, true) && !is_moved_name(name, false)) moved.push_back(name);
  }
  ASSERT_EQ(moved.size(), 1u) << testing::PrintToString(dir.entries());
  // The first clash is numbered 2, so the names run stamp, stamp-2 and so on, with no "-1".
  EXPECT_TRUE(moved[0].ends_with("-2")) << moved[0];
  EXPECT_TRUE(read_bytes(dir / moved[0]) == garbage);
  EXPECT_TRUE(log.log().contains(LogLevel::Warning, (dir / moved[0]).string())) << log.problems();
}

}  // namespace
}  // namespace ih
