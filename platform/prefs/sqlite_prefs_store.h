#pragma once
// The preference store on disk: one SQLite file in WAL mode. Each commit writes the frame's
// buffered values in one transaction, so a crash loses at most the frame in flight.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ih {

/// PrefsStore backed by `<profile>/prefs.sqlite3`; unusable files are moved aside, never deleted.
class SqlitePrefsStore final : public PrefsStore {
 public:
  /// Opens (or creates) the store. A file that cannot be opened or is corrupt is renamed
  /// aside (logged with its new name) and a fresh store starts. Null only when not even a
  /// fresh store can be created (the reason is logged).
  static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& file);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  const std::filesystem::path& file() const { return file_; }

 protected:
  bool persist(const std::map<std::string, PrefValue, std::less<>>& writes) override;

 private:
  /// The statements every commit reuses, prepared once when the store opens.
  struct Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
  };

  SqlitePrefsStore(sqlite3* db, Statements statements, std::filesystem::path file);
  /// Logs a failed commit once per distinct reason, so a stuck disk does not flood the log.
  void note_failure(const std::string& reason);

  sqlite3* db_;
  Statements statements_;
  std::filesystem::path file_;
  int failed_commits_ = 0;
  std::string last_failure_;
};

}  // namespace ih
