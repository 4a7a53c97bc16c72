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
  /// Opens (or creates) the store. A file that cannot be opened or is damaged (failed SQLite's
  /// integrity check, cut short, text that is not UTF-8) is renamed aside (logged with its new
  /// name) and a fresh store starts. A file that is fine but cannot be written (read-only, a
  /// folder where SQLite's log file belongs) is read and kept as it is: the store then saves
  /// nothing, every commit fails. Null only when not even that works (the reason is logged).
  static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& file);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  const std::filesystem::path& file() const { return file_; }
  /// Why the store saves nothing, or empty when it can save.
  const std::string& unsaved_reason() const { return unsaved_; }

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
  std::string unsaved_;
};

}  // namespace ih
