#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStoreError.h"
#include "engine/prefs/StoreFamily.h"
#include "engine/prefs/StoreFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kApplicationFolder = "courtdash";

/// Makes the directory entries of a newly created database and write-ahead log durable: a
/// synced file whose name was never synced can vanish in a power cut.
void SyncDirectory(const fs::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void PreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

fs::path PreferenceStore::DefaultDirectory() {
  // XDG Base Directory: a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return fs::path(xdg) / kApplicationFolder;
  }
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !home[0]) throw PreferenceStoreError("no home directory to keep preferences in; pass --data-dir");
  return fs::path(home) / ".local" / "share" / kApplicationFolder;
}

PreferenceStore& PreferenceStore::Open(const fs::path& directory) {
  Close();
  current_ = std::make_unique<PreferenceStore>(directory.empty() ? DefaultDirectory() : directory);
  return *current_;
}

PreferenceStore& PreferenceStore::Current() {
  if (!current_) throw PreferenceStoreError("the preference store is not open (PreferenceStore::Open)");
  return *current_;
}

void PreferenceStore::Close() { current_.reset(); }

PreferenceStore::PreferenceStore(const fs::path& directory) {
  StoreFamily::RefuseFolderThatIsNotOne(directory);
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) throw PreferenceStoreError("cannot create the preference folder " + directory.string() + ": " + ec.message());
  filePath_ = directory / FileName;

  // Before SQLite touches anything: it would hang on a FIFO, delete a log whose database is gone
  // and only fail at the first save of a store it cannot write.
  StoreFamily::RefuseWhatIsNotAFile(filePath_);
  StoreFamily::RefuseWhatCannotBeWritten(filePath_);
  orphansMovedAside_ = StoreFamily::MoveOrphansAside(filePath_);
  if (!orphansMovedAside_.empty()) {
    std::error_code missing;
    const bool absent = !fs::exists(StoreFamily::Resolved(filePath_), missing);
    Log::Warning("preference store " + filePath_.string() + (absent ? " is missing" : " is empty") +
                 " but files SQLite keeps beside it were left there; moved " +
                 StoreFamily::Describe(orphansMovedAside_) +
                 " (a write-ahead log may hold progress that can be read only with its database) and started a "
                 "fresh store");
  }

  StoreFile::Inspection found = StoreFile::Inspect(filePath_);
  if (found.state == StoreFile::State::Foreign || found.state == StoreFile::State::Damaged) {
    movedAsidePath_ = StoreFile::MoveAside(filePath_);
    Log::Warning("preference store " + filePath_.string() +
                 (found.state == StoreFile::State::Foreign ? " is not a preference store (" : " is damaged (") +
                 found.reason + "); moved it to " + movedAsidePath_.string() + " and started a fresh store");
  }
  try {
    OpenConnection(found.state != StoreFile::State::Ours);
    LoadEntries();
  } catch (...) {
    upsert_.reset();
    deleteOne_.reset();
    deleteAll_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw;
  }
  SyncDirectory(directory);
}

PreferenceStore::~PreferenceStore() {
  upsert_.reset();
  deleteOne_.reset();
  deleteAll_.reset();
  // Closing the last connection checkpoints the write-ahead log into the database file.
  sqlite3_close_v2(db_);
}

void PreferenceStore::OpenConnection(bool createSchema) {
  int rc = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  if (rc != SQLITE_OK) Fail("cannot open");
  // The checks before the open catch this; SQLite falls back to read-only on its own in cases
  // they cannot see (an ACL, a file system that changed in between), and every save would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    throw PreferenceStoreError("preference store " + filePath_.string() +
                               " opened read-only: the game cannot save progress there; check the permissions of the "
                               "file and its folder, or choose another folder with --data-dir");
  }
  sqlite3_busy_timeout(db_, 5000);

  // WAL with synchronous FULL: each commit appends to the log and syncs it before returning, so
  // a commit is durable, and a half-written commit is ignored on the next open (its frames fail
  // their checksum), never applied.
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK) Fail("cannot set WAL mode");
  Statement journal(raw);
  if (sqlite3_step(journal.get()) != SQLITE_ROW) Fail("cannot set WAL mode");
  std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
  journal.reset();
  if (mode != "wal")
    throw PreferenceStoreError("preference store " + filePath_.string() + " refused WAL mode (" + mode + ")");
  Exec("PRAGMA synchronous=FULL");

  if (createSchema) {
    // One transaction, so a store killed while being created is either complete or still
    // empty (application id 0, no table), and an empty one is simply created again.
    std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(StoreFile::ApplicationId) +
                      "; PRAGMA user_version=" + std::to_string(StoreFile::SchemaVersion) + "; " +
                      StoreFile::CreateSchemaSql + "; COMMIT";
    Exec(sql.c_str());
  }

  upsert_ =
      Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  deleteOne_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = Prepare("DELETE FROM prefs");
}

void PreferenceStore::LoadEntries() {
  Statement all = Prepare("SELECT key, value FROM prefs");
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 0)));
    Entry value = Other{"NULL"};
    switch (sqlite3_column_type(all.get(), 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 n = sqlite3_column_int64(all.get(), 1);
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
          value = static_cast<int>(n);
        } else {
          value = Other{"the integer " + std::to_string(n) + ", beyond 32 bits"};
        }
        break;
      }
      case SQLITE_FLOAT:
        value = static_cast<float>(sqlite3_column_double(all.get(), 1));
        break;
      case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 1));
        value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 1)));
        break;
      }
      case SQLITE_BLOB:
        value = Other{"a blob of " + std::to_string(sqlite3_column_bytes(all.get(), 1)) + " bytes"};
        break;
      default:
        break;
    }
    entries_.insert_or_assign(std::move(key), std::move(value));
  }
  if (rc != SQLITE_DONE) Fail("cannot read");
}

PreferenceStore::Statement PreferenceStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    Fail("cannot prepare a statement for");
  }
  return Statement(statement);
}

void PreferenceStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw PreferenceStoreError("preference store " + filePath_.string() + ": " + message);
  }
}

void PreferenceStore::Fail(std::string_view what) const {
  throw PreferenceStoreError("preference store " + std::string(what) + " " + filePath_.string() + ": " +
                             (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

void PreferenceStore::StepWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) {
    std::string why = sqlite3_errmsg(db_);
    // Permissions taken away while the game runs: say what the player can do about it.
    if ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_PERM) {
      why += "; progress is not being saved: check the permissions of the file and its folder";
    }
    throw PreferenceStoreError("preference store " + filePath_.string() + ": cannot " + std::string(what) + " '" +
                               std::string(key) + "': " + why);
  }
}

void PreferenceStore::TraceWrite(std::string_view key, const Entry& value) const {
  Trace::Event e("store");
  e.Str("key", key);
  if (const int* i = std::get_if<int>(&value)) {
    e.Int("value", *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    e.Num("value", *f);
  } else if (const std::string* s = std::get_if<std::string>(&value)) {
    e.Str("value", *s);
  }
}

void PreferenceStore::Upsert(std::string_view key, const Entry& value) {
  sqlite3_stmt* statement = upsert_.get();
  // A value SQLite refuses to bind (a text past its length limit) would otherwise be written as
  // NULL and reported as a success.
  auto bound = [&](int rc) {
    if (rc == SQLITE_OK) return;
    const std::string why = sqlite3_errstr(rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    throw PreferenceStoreError("preference store " + filePath_.string() + ": cannot write '" + std::string(key) +
                               "': " + why);
  };
  auto textLength = [&](std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) bound(SQLITE_TOOBIG);
    return static_cast<int>(text.size());
  };
  bound(sqlite3_bind_text(statement, 1, key.data(), textLength(key), SQLITE_STATIC));
  if (const int* i = std::get_if<int>(&value)) {
    bound(sqlite3_bind_int(statement, 2, *i));
  } else if (const float* f = std::get_if<float>(&value)) {
    bound(sqlite3_bind_double(statement, 2, static_cast<double>(*f)));
  } else if (const std::string* s = std::get_if<std::string>(&value)) {
    bound(sqlite3_bind_text(statement, 2, s->data(), textLength(*s), SQLITE_STATIC));
  } else {
    bound(sqlite3_bind_null(statement, 2));  // never written by the setters; kept for completeness
  }
  StepWrite(statement, "write", key);
  if (InTransaction()) {
    RememberBefore(key);
    if (Trace::On()) pendingTrace_.push_back({PendingTrace::Kind::Write, std::string(key), value});
  } else if (Trace::On()) {
    TraceWrite(key, value);
  }
  // Only a completed write reaches the mirror, so memory never runs ahead of the disk (a
  // transaction that rolls back puts the mirror back as well).
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second = value;
  } else {
    entries_.emplace(std::string(key), value);
  }
}

const PreferenceStore::Entry* PreferenceStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

PreferenceStore::EntryKind PreferenceStore::KindOf(std::string_view key) const {
  const Entry* entry = Find(key);
  if (!entry) return EntryKind::Missing;
  if (std::holds_alternative<int>(*entry)) return EntryKind::Integer;
  if (std::holds_alternative<float>(*entry)) return EntryKind::Float;
  if (std::holds_alternative<std::string>(*entry)) return EntryKind::Text;
  return EntryKind::Other;
}

std::string PreferenceStore::EntryText(std::string_view key) const {
  const Entry* entry = Find(key);
  if (!entry) return {};
  if (const int* i = std::get_if<int>(entry)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(entry)) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *f).ptr;
    return std::string(buffer, end);
  }
  if (const std::string* text = std::get_if<std::string>(entry)) return *text;
  return std::get<Other>(*entry).shown;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int PreferenceStore::GetInt(std::string_view key) const {
  const Entry* entry = Find(key);
  const int* value = entry ? std::get_if<int>(entry) : nullptr;
  return value ? *value : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
  const Entry* entry = Find(key);
  const float* value = entry ? std::get_if<float>(entry) : nullptr;
  return value ? *value : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
  const Entry* entry = Find(key);
  const std::string* value = entry ? std::get_if<std::string>(entry) : nullptr;
  return value ? *value : std::string();
}

void PreferenceStore::SetInt(std::string_view key, int value) { Upsert(key, Entry(value)); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    throw PreferenceStoreError("preference store " + filePath_.string() + ": cannot write '" + std::string(key) +
                               "': the value is NaN (not a number), which cannot be saved; the entry keeps its "
                               "previous value");
  }
  Upsert(key, Entry(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Upsert(key, Entry(std::string(value)));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  // A key SQLite refuses to bind would run the delete with NULL, match nothing, and pass for done.
  const int bound =
      key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
          ? SQLITE_TOOBIG
          : sqlite3_bind_text(deleteOne_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (bound != SQLITE_OK) {
    sqlite3_clear_bindings(deleteOne_.get());
    throw PreferenceStoreError("preference store " + filePath_.string() + ": cannot delete '" + std::string(key) +
                               "': " + sqlite3_errstr(bound));
  }
  StepWrite(deleteOne_.get(), "delete", key);
  if (InTransaction()) {
    RememberBefore(key);
    if (Trace::On()) pendingTrace_.push_back({PendingTrace::Kind::Delete, std::string(key), Other{}});
  } else if (Trace::On()) {
    Trace::Event("store-delete").Str("key", key);
  }
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void PreferenceStore::DeleteAll() {
  StepWrite(deleteAll_.get(), "delete", "every key");
  if (InTransaction()) {
    if (!beforeAll_) beforeAll_ = entries_;
    if (Trace::On()) pendingTrace_.push_back({PendingTrace::Kind::DeleteAll, {}, Other{}});
  } else if (Trace::On()) {
    Trace::Event("store-delete-all");
  }
  entries_.clear();
}

void PreferenceStore::Flush() {}

void PreferenceStore::RememberBefore(std::string_view key) {
  if (beforeAll_ || before_.find(key) != before_.end()) return;  // the first entry is the one to go back to
  const Entry* now = Find(key);
  before_.emplace(std::string(key), now ? std::optional<Entry>(*now) : std::nullopt);
}

void PreferenceStore::BeginTransaction() {
  if (transactionDepth_++ > 0) return;
  try {
    // IMMEDIATE: the write lock is taken now, so the commit cannot fail on another writer.
    Exec("BEGIN IMMEDIATE");
  } catch (...) {
    transactionDepth_ = 0;
    throw;
  }
  transactionFailed_ = false;
}

void PreferenceStore::CommitTransaction() {
  if (--transactionDepth_ > 0) return;
  if (transactionFailed_) {
    RollbackTransaction();
    throw PreferenceStoreError("preference store " + filePath_.string() +
                               ": a transaction joined to this one rolled back; nothing of it was saved");
  }
  try {
    Exec("COMMIT");
  } catch (...) {
    RollbackTransaction();
    throw;
  }
  before_.clear();
  beforeAll_.reset();
  if (Trace::On())
    for (const PendingTrace& p : pendingTrace_) {
      if (p.kind == PendingTrace::Kind::Write)
        TraceWrite(p.key, p.value);
      else if (p.kind == PendingTrace::Kind::Delete)
        Trace::Event("store-delete").Str("key", p.key);
      else
        Trace::Event("store-delete-all");
    }
  pendingTrace_.clear();
}

void PreferenceStore::RollbackTransaction() {
  transactionDepth_ = 0;
  char* error = nullptr;
  // Nothing to report if SQLite already rolled back by itself (a failed COMMIT can do that).
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &error);
  sqlite3_free(error);
  if (beforeAll_) entries_ = std::move(*beforeAll_);
  for (auto& [key, entry] : before_) {
    if (entry)
      entries_.insert_or_assign(key, std::move(*entry));
    else if (auto it = entries_.find(key); it != entries_.end())
      entries_.erase(it);
  }
  before_.clear();
  beforeAll_.reset();
  pendingTrace_.clear();
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) { store_.BeginTransaction(); }

PreferenceStore::Transaction::~Transaction() {
  if (done_) return;
  if (store_.transactionDepth_ > 1) {
    // A joined one gives up: the outermost cannot commit what this one left half done.
    --store_.transactionDepth_;
    store_.transactionFailed_ = true;
  } else if (store_.transactionDepth_ == 1) {
    store_.RollbackTransaction();
  }
}

void PreferenceStore::Transaction::Commit() {
  if (done_) return;
  done_ = true;
  store_.CommitTransaction();
}

}  // namespace engine
