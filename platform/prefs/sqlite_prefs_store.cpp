#include "platform/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace ih {

namespace fs = std::filesystem;

namespace {

// Row types on disk. The numbers are part of the file format: never renumber them.
constexpr int k_type_int = 0;
constexpr int k_type_float = 1;
constexpr int k_type_string = 2;

// Opening may wait for another instance to finish a write; a frame's commit must not stall.
constexpr int k_open_busy_timeout_ms = 2000;
constexpr int k_commit_busy_timeout_ms = 20;
// A badly damaged table could have thousands of bad rows; name a few, count the rest.
constexpr int k_max_skip_lines = 10;

// SQLite keeps these next to the main file; they belong to it and move with it.
constexpr std::array<const char*, 3> k_sidecar_suffixes = {"-wal", "-shm", "-journal"};

constexpr const char* k_create_table =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// `value` has no declared type on purpose: with no affinity SQLite keeps each value in the
// storage class we bound it with and never converts it.
constexpr const char* k_upsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";

/// Why an attempt to open failed: the file itself is bad (move it aside and start fresh), or
/// the surroundings are (a busy lock, a full disk, a folder where SQLite's log file belongs):
/// moving a healthy file aside would only hide the player's progress.
enum class Failure { None, BadFile, Environment };

/// How the file is opened: for reading and writing, or (when its surroundings keep it from
/// being written) read as it stands, without locks and without its log file.
enum class Access { ReadWrite, ReadOnly };

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

struct Opened {
  DbPtr db;
  StmtPtr begin, upsert, commit, rollback;
  std::vector<std::pair<std::string, PrefValue>> values;
  Failure failure = Failure::None;
  std::string reason;
  /// Why this store cannot save, when it was opened but cannot be written.
  std::string unsaved;
};

Failure classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_INTERRUPT:
      return Failure::Environment;
    default:
      return Failure::BadFile;
  }
}

Opened fail(Opened&& o, Failure failure, std::string reason) {
  o.failure = failure;
  o.reason = std::move(reason);
  return std::move(o);
}

Opened fail_rc(Opened&& o, int rc, std::string_view what) {
  std::string reason(what);
  reason += ": ";
  reason += o.db ? sqlite3_errmsg(o.db.get()) : sqlite3_errstr(rc);
  return fail(std::move(o), classify(rc), std::move(reason));
}

StmtPtr prepare(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* raw = nullptr;
  *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return StmtPtr(raw);
}

bool path_exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path with_suffix(fs::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

/// True when the WAL beside `file` holds frames beyond its header: pages that are not in the
/// main file yet.
bool wal_holds_frames(const fs::path& file) {
  constexpr uintmax_t k_wal_header_bytes = 32;
  std::error_code ec;
  const uintmax_t size = fs::file_size(with_suffix(file, "-wal"), ec);
  return !ec && size > k_wal_header_bytes;
}

/// A companion file of SQLite's that is there but is no file (a folder, a dangling link): the
/// store cannot work beside it, through no fault of its own. Empty when all is well.
std::string sidecar_problem(const fs::path& file) {
  for (const char* suffix : k_sidecar_suffixes) {
    const fs::path sidecar = with_suffix(file, suffix);
    if (!path_exists(sidecar)) continue;
    std::error_code ec;
    const fs::file_status status = fs::status(sidecar, ec);
    if (fs::is_regular_file(status)) continue;
    return sidecar.string() + (fs::is_directory(status) ? " is a folder" : " is not a file") +
           " where SQLite keeps its " + (std::string_view(suffix) == "-shm" ? "index" : "log");
  }
  return "";
}

/// The file name as an SQLite URI that opens it read-only and untouched ("immutable": no
/// locks, no WAL, no companion files made).
std::string immutable_uri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char k_hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += k_hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += k_hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

sqlite3_int64 pragma_number(sqlite3* db, const char* sql) {
  int rc = 0;
  StmtPtr s = prepare(db, sql, &rc);
  if (rc != SQLITE_OK || sqlite3_step(s.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int64(s.get(), 0);
}

/// SQLite writes whole pages, and its checks read only the pages the file's header counts: a
/// file cut short passes them, its last page filled up with zeros, and so does one padded with
/// junk. Empty when the size fits.
std::string size_problem(sqlite3* db, const fs::path& file) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec || size == 0) return "";
  const sqlite3_int64 page_size = pragma_number(db, "PRAGMA page_size");
  if (page_size <= 0) return "cannot read the page size: " + std::string(sqlite3_errmsg(db));
  if (size % static_cast<uintmax_t>(page_size) == 0) return "";
  return "its size, " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
         ", is not a whole number of " + std::to_string(page_size) +
         "-byte pages (cut short or padded)";
}

/// A header whose write format is newer than SQLite's own (byte 18 above 2) makes SQLite open
/// the file read-only: such a file, in a folder where it could be written, would keep the game
/// from ever saving again. Empty when the header allows writing.
std::string format_problem(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return "";
  if (std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16)) return "";
  const auto write_version = static_cast<unsigned char>(header[18]);
  if (write_version <= 2) return "";
  return "its header asks for a file format this game cannot write (" + std::to_string(write_version) + ")";
}

/// Converts one stored row into `out`, or says in `why` why it cannot be used.
bool decode(sqlite3_stmt* row, PrefValue* out, std::string* why) {
  const int type = sqlite3_column_int(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  switch (type) {
    case k_type_int: {
      if (storage != SQLITE_INTEGER) break;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < INT32_MIN || v > INT32_MAX) break;
      out->emplace<int32_t>(static_cast<int32_t>(v));
      return true;
    }
    case k_type_float: {
      if (storage == SQLITE_FLOAT) {
        out->emplace<float>(static_cast<float>(sqlite3_column_double(row, 2)));
        return true;
      }
      // NaN is kept as its four raw bytes (SQLite would store a NaN REAL as NULL).
      if (storage == SQLITE_BLOB && sqlite3_column_bytes(row, 2) == sizeof(float)) {
        float f;
        std::memcpy(&f, sqlite3_column_blob(row, 2), sizeof f);
        out->emplace<float>(f);
        return true;
      }
      break;
    }
    case k_type_string: {
      if (storage != SQLITE_TEXT) break;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      out->emplace<std::string>(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
      return true;
    }
    default:
      *why = "unknown type " + std::to_string(type);
      return false;
  }
  static constexpr const char* k_storage_names[] = {"?", "integer", "real", "text", "blob", "null"};
  *why = "bad value (" + std::string(k_storage_names[storage >= 1 && storage <= 5 ? storage : 0]) +
         " for type " + std::to_string(type) + ")";
  return false;
}

/// Checks that an existing `prefs` table is ours: columns key, type, value with key as the key.
std::string check_table_shape(sqlite3* db) {
  int rc = 0;
  StmtPtr info = prepare(db, "PRAGMA table_info(prefs)", &rc);
  if (rc != SQLITE_OK) return std::string("cannot read the table layout: ") + sqlite3_errmsg(db);
  std::vector<std::string> columns;
  bool key_is_primary = false;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    columns.emplace_back(name ? name : "");
    if (columns.back() == "key" && sqlite3_column_int(info.get(), 5) == 1) key_is_primary = true;
  }
  if (rc != SQLITE_DONE) return std::string("cannot read the table layout: ") + sqlite3_errmsg(db);
  if (columns != std::vector<std::string>{"key", "type", "value"} || !key_is_primary) {
    std::string found;
    for (const auto& c : columns) found += (found.empty() ? "" : ", ") + c;
    return "table prefs has columns (" + found + "), expected (key, type, value) keyed by key";
  }
  return "";
}

/// Reads every row into `o.values`. Rows of a type or kind this game cannot use are skipped
/// with a warning and stay on disk; text that is not UTF-8 can only come from damage (the store
/// never writes any), and fails the whole file.
void read_values(const fs::path& file, Opened& o) {
  sqlite3* db = o.db.get();
  auto fail_with = [&](Failure failure, std::string reason) {
    o.failure = failure;
    o.reason = std::move(reason);
  };
  auto fail_rc = [&](int rc) {
    fail_with(classify(rc), std::string("cannot read the values: ") + sqlite3_errmsg(db));
  };
  int rc = 0;
  StmtPtr rows = prepare(db, "SELECT key, type, value FROM prefs", &rc);
  if (rc != SQLITE_OK) return fail_rc(rc);
  int skipped = 0;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string why;
    PrefValue value;
    bool usable = false;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    std::string key_text = key ? std::string(key, static_cast<size_t>(
                                                        sqlite3_column_bytes(rows.get(), 0)))
                               : std::string();
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
      why = "key is not text";
    } else if (!is_utf8(key_text)) {
      return fail_with(Failure::BadFile, "a key is not UTF-8 text");
    } else {
      usable = decode(rows.get(), &value, &why);
    }
    if (usable) {
      if (const auto* text = std::get_if<std::string>(&value); text && !is_utf8(*text)) {
        return fail_with(Failure::BadFile, "the value of '" + key_text + "' is not UTF-8 text");
      }
      o.values.emplace_back(std::move(key_text), std::move(value));
      continue;
    }
    if (++skipped <= k_max_skip_lines) {
      Log::warning("preference store " + file.string() + ": skipped key '" + key_text +
                   "': " + why);
    }
  }
  if (rc != SQLITE_DONE) return fail_rc(rc);
  if (skipped > k_max_skip_lines) {
    Log::warning("preference store " + file.string() + ": skipped " + std::to_string(skipped) +
                 " unusable keys in all");
  }
}

/// One attempt at opening `file`: integrity checks, WAL, schema, every row, the statements.
/// Read-only, it only checks and reads.
Opened open_file(const fs::path& file, Access access) {
  Opened o;
  if (access == Access::ReadWrite) {
    if (std::string problem = sidecar_problem(file); !problem.empty()) {
      return fail(std::move(o), Failure::Environment, std::move(problem));
    }
  }
  sqlite3* raw = nullptr;
  int rc = access == Access::ReadWrite
               ? sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr)
               : sqlite3_open_v2(immutable_uri(file).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  o.db.reset(raw);
  if (rc != SQLITE_OK) return fail_rc(std::move(o), rc, "cannot open");
  sqlite3* db = o.db.get();
  sqlite3_extended_result_codes(db, 1);
  // The system refused write access (a read-only file): the values can still be read.
  const bool writable = access == Access::ReadWrite && sqlite3_db_readonly(db, "main") == 0;
  if (access == Access::ReadWrite && !writable) o.unsaved = "the file is read-only";
  // Closing the last connection checkpoints and deletes the WAL, even when the main file
  // turned out to be garbage. Until the file is accepted, that WAL may hold the only copy of
  // the latest frames, so it must survive to be moved aside with the file.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, k_open_busy_timeout_ms);

  // The first read of the file: random bytes fail here as "not a database". The store is
  // small, so the full check costs little.
  {
    StmtPtr check = prepare(db, "PRAGMA integrity_check", &rc);
    if (rc != SQLITE_OK) return fail_rc(std::move(o), rc, "integrity check failed");
    std::string problems;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
      const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
      std::string_view text = line ? line : "";
      if (text != "ok" && problems.empty()) problems = text;
    }
    // The main file opened, so what cannot be opened now is a companion file.
    if ((rc & 0xff) == SQLITE_CANTOPEN) {
      return fail(std::move(o), Failure::Environment,
                  std::string("cannot open the store's companion files: ") + sqlite3_errmsg(db));
    }
    if (rc != SQLITE_DONE) return fail_rc(std::move(o), rc, "integrity check failed");
    if (!problems.empty()) {
      return fail(std::move(o), Failure::BadFile, "integrity check failed: " + problems);
    }
  }
  if (std::string problem = size_problem(db, file); !problem.empty()) {
    return fail(std::move(o), Failure::BadFile, std::move(problem));
  }
  if (access == Access::ReadWrite) {
    if (std::string problem = format_problem(file); !problem.empty()) {
      return fail(std::move(o), Failure::BadFile, std::move(problem));
    }
  }

  // Look before writing anything: a file we do not accept must be moved aside untouched.
  bool needs_table = false;
  {
    StmtPtr tables = prepare(
        db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", &rc);
    if (rc != SQLITE_OK) return fail_rc(std::move(o), rc, "cannot read the schema");
    bool has_prefs = false;
    std::string others;
    while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
      std::string_view table = name ? name : "";
      if (table == "prefs") {
        has_prefs = true;
      } else {
        if (!others.empty()) others += ", ";
        others += table;
      }
    }
    if (rc != SQLITE_DONE) return fail_rc(std::move(o), rc, "cannot read the schema");
    if (has_prefs) {
      std::string shape = check_table_shape(db);
      if (!shape.empty()) return fail(std::move(o), Failure::BadFile, std::move(shape));
    } else if (!others.empty()) {
      // Someone else's database: adding our table to it would be wrong.
      return fail(std::move(o), Failure::BadFile,
                  "not a preference store (tables: " + others + ")");
    }
    needs_table = !has_prefs;
  }
  // The values are checked before anything is written too.
  if (!needs_table) {
    read_values(file, o);
    if (o.failure != Failure::None) return o;
  }
  // Nothing may be written: an empty file stays without a table and reads as no values.
  if (!writable) return o;

  {
    StmtPtr mode = prepare(db, "PRAGMA journal_mode=WAL", &rc);
    if (rc != SQLITE_OK) return fail_rc(std::move(o), rc, "cannot switch to WAL");
    rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return fail_rc(std::move(o), rc, "cannot switch to WAL");
    const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    if (!got || std::string_view(got) != "wal") {
      // Some file systems cannot share the WAL index; a rollback journal is still atomic.
      Log::warning("preference store " + file.string() + ": WAL unavailable, using journal mode " +
                   (got ? got : "?"));
    }
  }
  // NORMAL in WAL mode syncs at checkpoints, not at every commit. A committed frame sits in
  // the WAL in the OS cache, so it survives the game being killed or crashing; only a power
  // cut can drop the last commits, and even then whole frames, never half of one. FULL would
  // add an fsync to every frame that writes, which costs milliseconds on slow disks.
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail_rc(std::move(o), rc, "cannot set synchronous mode");

  if (needs_table) {
    rc = sqlite3_exec(db, k_create_table, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail_rc(std::move(o), rc, "cannot create the table");
  }

  struct {
    StmtPtr* target;
    const char* sql;
  } const statements[] = {{&o.begin, "BEGIN IMMEDIATE"},
                          {&o.upsert, k_upsert},
                          {&o.commit, "COMMIT"},
                          {&o.rollback, "ROLLBACK"}};
  for (const auto& s : statements) {
    *s.target = prepare(db, s.sql, &rc);
    if (rc != SQLITE_OK) return fail_rc(std::move(o), rc, "cannot prepare statements");
  }
  sqlite3_busy_timeout(db, k_commit_busy_timeout_ms);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // ours now: tidy up on close
  return o;
}

/// Renames `file` (and its WAL, index and journal) to `<file>.corrupt-YYYYMMDD-HHMMSS[-N]`.
/// Returns the new name, or nullopt with `error` set when it could not be moved.
std::optional<fs::path> move_aside(const fs::path& file, std::string* error) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const fs::path base = with_suffix(file, std::string(".corrupt-") + stamp);

  auto taken = [](const fs::path& p) {
    if (path_exists(p)) return true;
    for (const char* suffix : k_sidecar_suffixes) {
      if (path_exists(with_suffix(p, suffix))) return true;
    }
    return false;
  };
  fs::path target = base;
  for (int n = 2; taken(target); ++n) {
    if (n > 10000) {
      *error = "no free name next to " + file.string();
      return std::nullopt;
    }
    target = with_suffix(with_suffix(base, "-"), std::to_string(n));
  }

  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    *error = "cannot rename " + file.string() + " to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  // The WAL may hold the latest frames and must stay with its file. If one piece cannot
  // follow, put the moved pieces back so nothing is left orphaned beside a fresh store.
  std::vector<const char*> moved;
  for (const char* suffix : k_sidecar_suffixes) {
    const fs::path from = with_suffix(file, suffix);
    if (!path_exists(from)) continue;
    fs::rename(from, with_suffix(target, suffix), ec);
    if (ec) {
      *error = "cannot rename " + from.string() + ": " + ec.message();
      std::error_code ignored;
      for (const char* back : moved) {
        fs::rename(with_suffix(target, back), with_suffix(file, back), ignored);
      }
      fs::rename(target, file, ignored);
      return std::nullopt;
    }
    moved.push_back(suffix);
  }
  return target;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const fs::path& file) {
  std::error_code ec;
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec &&
      !wal_holds_frames(file)) {
    Log::warning("preference store " + file.string() + " is empty (0 bytes); starting a fresh one");
  }
  Opened o = open_file(file, Access::ReadWrite);
  if (o.failure == Failure::BadFile && path_exists(file)) {
    o.db.reset();  // SQLite must let go of the file before it is renamed
    std::string error;
    std::optional<fs::path> moved = move_aside(file, &error);
    if (!moved) {
      Log::error("preference store " + file.string() + " is unusable (" + o.reason +
                 ") and could not be moved aside: " + error);
      return nullptr;
    }
    Log::warning("preference store " + file.string() + " is unusable (" + o.reason +
                 "); moved it aside to " + moved->string() + " and started a fresh one");
    o = open_file(file, Access::ReadWrite);
  }
  if (o.failure == Failure::Environment && fs::is_regular_file(file, ec)) {
    // The file itself may well be healthy: play on its values without saving, rather than
    // refuse to start or hide the player's progress by moving it aside. A file that fails
    // even this reading is left alone too.
    Opened as_it_stands = open_file(file, Access::ReadOnly);
    if (as_it_stands.failure == Failure::None) {
      as_it_stands.unsaved = o.reason;
      o = std::move(as_it_stands);
    }
  }
  if (o.failure != Failure::None) {
    Log::error("cannot open preference store " + file.string() + ": " + o.reason);
    return nullptr;
  }
  if (!o.unsaved.empty()) {
    Log::warning("preference store " + file.string() + " cannot be written (" + o.unsaved +
                 "): the game runs on its values but saves nothing");
  }

  Statements statements{o.begin.release(), o.upsert.release(), o.commit.release(),
                        o.rollback.release()};
  std::unique_ptr<SqlitePrefsStore> store(
      new SqlitePrefsStore(o.db.release(), statements, file));
  store->unsaved_ = std::move(o.unsaved);
  for (auto& [key, value] : o.values) store->load_value(std::move(key), std::move(value));
  return store;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, Statements statements, fs::path file)
    : db_(db), statements_(statements), file_(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  sqlite3_finalize(statements_.begin);
  sqlite3_finalize(statements_.upsert);
  sqlite3_finalize(statements_.commit);
  sqlite3_finalize(statements_.rollback);
  sqlite3_close_v2(db_);
}

bool SqlitePrefsStore::persist(const std::map<std::string, PrefValue, std::less<>>& writes) {
  if (!unsaved_.empty()) return false;  // said once when the store opened
  auto run = [this](sqlite3_stmt* s, std::string* why) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) *why = sqlite3_errmsg(db_);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };

  std::string why;
  std::string failure;
  if (!run(statements_.begin, &why)) {
    failure = "cannot start a transaction: " + why;
  } else {
    sqlite3_stmt* upsert = statements_.upsert;
    for (const auto& [key, value] : writes) {
      sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert, 2, k_type_int);
        sqlite3_bind_int(upsert, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 2, k_type_float);
        if (std::isnan(*f)) {
          sqlite3_bind_blob(upsert, 3, f, sizeof *f, SQLITE_TRANSIENT);
        } else {
          sqlite3_bind_double(upsert, 3, static_cast<double>(*f));  // exact: double holds any float
        }
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, k_type_string);
        sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
      if (!run(upsert, &why)) {
        failure = "cannot write key '" + key + "': " + why;
        break;
      }
    }
    if (failure.empty() && !run(statements_.commit, &why)) failure = "cannot commit: " + why;
  }
  sqlite3_clear_bindings(statements_.upsert);

  if (failure.empty()) {
    if (failed_commits_ > 0) {
      Log::info("preference store " + file_.string() + " saves again after " +
                std::to_string(failed_commits_) + " failed commits");
      failed_commits_ = 0;
      last_failure_.clear();
    }
    return true;
  }
  if (!sqlite3_get_autocommit(db_)) run(statements_.rollback, &why);
  note_failure(failure);
  return false;
}

void SqlitePrefsStore::note_failure(const std::string& reason) {
  ++failed_commits_;
  if (reason == last_failure_) return;
  last_failure_ = reason;
  Log::warning("preference store " + file_.string() + ": " + reason +
               " (the values stay pending and are retried)");
}

}  // namespace ih
