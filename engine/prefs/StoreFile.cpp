#include "engine/prefs/StoreFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/prefs/PreferenceStoreError.h"
#include "engine/prefs/StoreFamily.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

/// SQLite's answers that mean "this file's content is bad" as opposed to "the disk or the
/// permissions are in the way right now" (those are thrown, and the file is left alone).
bool MeansDamaged(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

class ReadOnlyConnection {
 public:
  explicit ReadOnlyConnection(const fs::path& file) {
    openResult_ = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, nullptr);
    if (openResult_ == SQLITE_OK) {
      // NOTE: closing the last connection normally checkpoints the write-ahead log into the
      // database and deletes it; for a file we may move aside that would rewrite the evidence.
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(db_, 5000);
    }
  }
  ~ReadOnlyConnection() { sqlite3_close_v2(db_); }
  ReadOnlyConnection(const ReadOnlyConnection&) = delete;
  ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

  int openResult() const { return openResult_; }
  sqlite3* db() const { return db_; }
  std::string Message() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(openResult_); }

  /// Runs a query whose first column of the first row is wanted. Returns SQLite's code.
  int QueryFirst(const char* sql, long long* number, std::string* text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) {
        if (number) *number = sqlite3_column_int64(statement, 0);
        if (text) {
          const unsigned char* s = sqlite3_column_text(statement, 0);
          *text = s ? reinterpret_cast<const char*>(s) : "";
        }
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(statement);
    return rc;
  }

 private:
  sqlite3* db_ = nullptr;
  int openResult_ = SQLITE_OK;
};

StoreFile::Inspection Damaged(std::string reason) { return {StoreFile::State::Damaged, std::move(reason)}; }

[[noreturn]] void CannotRead(const fs::path& file, const std::string& message) {
  throw PreferenceStoreError("preference store " + file.string() + " cannot be read: " + message);
}

/// SQLite's integrity report spans lines ("*** in database main ***", one line per problem); the
/// log gets one line.
std::string OneLine(const std::string& report) {
  std::string line;
  std::size_t start = 0;
  while (start <= report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string part = report.substr(start, end - start);
    if (!part.empty() && part.rfind("***", 0) != 0) line += (line.empty() ? "" : "; ") + part;
    start = end + 1;
  }
  return line;
}

}  // namespace

namespace {

/// SQLite's answer for a read-only connection that would have to write to recover the file: a
/// hot rollback journal (a first open killed while switching a new file to WAL mode) or a
/// write-ahead log whose index must be rebuilt.
bool NeedsRecovery(int rc) { return (rc & 0xff) == SQLITE_READONLY; }

/// Lets SQLite do the recovery any client does on first open (roll back a hot journal), and
/// nothing else: no checkpoint on close, so a write-ahead log stays as it was.
/// Returns SQLite's answer when that failed, empty when it went through.
std::string Recover(const fs::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 5000);
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  std::string failure = rc == SQLITE_OK ? "" : (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_close_v2(db);
  return failure;
}

/// One look at the file; empty when SQLite needs a writable connection to recover it first.
std::optional<StoreFile::Inspection> InspectOnce(const fs::path& file) {
  using State = StoreFile::State;
  ReadOnlyConnection connection(file);
  // The answer for a failed step: damaged content, recovery needed, or (thrown) a disk problem.
  auto failed = [&](int rc) -> std::optional<StoreFile::Inspection> {
    if (MeansDamaged(rc)) return Damaged(connection.Message());
    if (NeedsRecovery(rc)) return std::nullopt;
    CannotRead(file, connection.Message());
  };
  if (connection.openResult() != SQLITE_OK) return failed(connection.openResult());

  long long applicationId = 0;
  int rc = connection.QueryFirst("PRAGMA application_id", &applicationId, nullptr);
  long long objects = 0;
  if (rc == SQLITE_OK) rc = connection.QueryFirst("SELECT count(*) FROM sqlite_schema", &objects, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  if (applicationId == 0 && objects == 0) return StoreFile::Inspection{State::Empty, {}};
  if (applicationId != StoreFile::ApplicationId) {
    char reason[64];
    std::snprintf(reason, sizeof reason, "application id 0x%08llx", applicationId);
    return StoreFile::Inspection{State::Foreign, reason};
  }

  long long version = 0;
  rc = connection.QueryFirst("PRAGMA user_version", &version, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  if (version != StoreFile::SchemaVersion) {
    return StoreFile::Inspection{State::Foreign, "layout version " + std::to_string(version)};
  }
  std::string check;
  rc = connection.QueryFirst("PRAGMA quick_check(3)", nullptr, &check);
  if (rc != SQLITE_OK) return failed(rc);
  if (check != "ok") return Damaged(OneLine(check));
  rc = connection.QueryFirst("SELECT key, value FROM prefs LIMIT 0", nullptr, nullptr);
  if ((rc & 0xff) == SQLITE_ERROR) return Damaged(connection.Message());
  if (rc != SQLITE_OK) return failed(rc);
  return StoreFile::Inspection{State::Ours, {}};
}

}  // namespace

StoreFile::Inspection StoreFile::Inspect(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {State::Missing, {}};
  if (auto found = InspectOnce(file)) return *found;
  const std::string failure = Recover(file);
  if (auto found = InspectOnce(file)) return *found;
  CannotRead(file, "it needs a recovery (a journal or log to apply) that SQLite could not make" +
                       (failure.empty() ? std::string() : ": " + failure));
}

fs::path StoreFile::MoveAside(const fs::path& file) {
  for (const StoreFamily::Moved& m : StoreFamily::MoveAll(file, "bad", true)) {
    if (m.from == file) return m.to;
  }
  throw PreferenceStoreError("preference store " + file.string() + " vanished before it could be moved aside");
}

}  // namespace engine
