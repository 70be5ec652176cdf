#pragma once
// The key-value preference store: integers, floats and texts that survive restarts, kept in one
// SQLite database file. Only the .cpp files of this folder talk to SQLite.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/StoreFamily.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One database file holding entries of three kinds (integer, float, text) under text keys.
///
/// Durability: every Set/Delete is its own transaction, committed in WAL mode with synchronous
/// FULL, so it is on disk when the call returns. A process killed at any moment keeps every
/// completed write and leaves a file the next Open reads. Writes that belong together (a level's
/// result) are made inside a Transaction: they reach the disk together when it commits, and a
/// process killed before that keeps none of them.
///
/// Reads: entries are mirrored in memory when the store opens, so Has/Get never touch the disk.
/// A missing entry reads as 0, 0.0 or "". NOTE: an entry of another kind reads the same way as a
/// missing one (GetFloat of an integer entry is 0.0, GetString of a float entry is ""); HasKey is
/// true for an entry of any kind. There is no conversion between kinds.
///
/// Files on disk: nothing the store did not just create is ever deleted or overwritten.
/// - A file that is not a preference store, or one SQLite finds damaged, is renamed aside (with
///   its -wal, -shm and -journal companions) next to where it was, one warning is logged, and a
///   fresh store is started in its place.
/// - Companions found beside a missing or empty database (which SQLite would delete or rewrite)
///   are renamed aside the same way, with one warning.
/// - A path of the family that is not a regular file (or a symbolic link to one), and a folder
///   or file this process cannot write, are refused before SQLite opens anything: the
///   constructor throws PreferenceStoreError with one line saying what is wrong and what the
///   player can do. The game does not start on a store it could not save to.
/// - A write refused later (permissions changed while the game runs, a full disk) throws.
class PreferenceStore {
 public:
  /// Name of the database file inside the store's directory.
  static constexpr std::string_view FileName = "preferences.db";

  /// The user's data directory for the game: $XDG_DATA_HOME/courtdash when XDG_DATA_HOME is an
  /// absolute path, otherwise ~/.local/share/courtdash.
  static std::filesystem::path DefaultDirectory();

  // --- The process-wide current store (what the game's data layer reads and writes). ---

  /// Opens the store in `directory` (DefaultDirectory() when empty), creating the directory and
  /// the file as needed, and makes it the current store. A store that was current is closed first.
  static PreferenceStore& Open(const std::filesystem::path& directory = {});
  /// The current store. Throws PreferenceStoreError when none is open.
  static PreferenceStore& Current();
  static bool IsOpen() { return current_ != nullptr; }
  /// Closes the current store, if any. Opening the same directory again reads everything back.
  static void Close();

  /// Opens a store that is not the current one (tests, tools). Throws PreferenceStoreError when
  /// the directory or file cannot be created or opened for writing.
  explicit PreferenceStore(const std::filesystem::path& directory);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The kind of the stored entry; `Other` for one the store never writes itself (NULL, a blob,
  /// an integer beyond 32 bits), which reads as missing for every kind.
  enum class EntryKind { Missing, Integer, Float, Text, Other };
  EntryKind KindOf(std::string_view key) const;
  /// The stored entry as it is, for a person: the integer or float in decimal, the text itself,
  /// "NULL" or "a blob of N bytes"; empty for a missing entry. NOTE: raw bytes, not escaped.
  std::string EntryText(std::string_view key) const;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;

  // Each write throws PreferenceStoreError when the disk refuses it; the entry then keeps its
  // previous value, in memory and on disk.
  void SetInt(std::string_view key, int value);
  /// NOTE: a NaN is refused with PreferenceStoreError and the entry keeps its previous value.
  /// SQLite cannot hold one (it would become NULL and read back as 0.0), and a value that is not a
  /// number is a fault of the caller that must not quietly become a saved 0. Infinities are kept.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// NOTE: every write is already durable when it returns (see above), so there is nothing left
  /// to push to disk here. Kept so callers can state where their data must be safe.
  void Flush();

  /// Writes made while one is open are one transaction on disk: all of them when it commits,
  /// none of them if the process dies first. Reads see the writes at once. One opened while
  /// another is open joins it (the outermost commits). Destroyed without Commit (an exception on
  /// the way), it rolls back: the disk and the entries read as before it began. The store must
  /// outlive it.
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Throws PreferenceStoreError when the disk refuses the commit, or when a transaction
    /// joined to this one rolled back; the store then reads as before it began.
    void Commit();

   private:
    PreferenceStore& store_;
    bool done_ = false;
  };
  bool InTransaction() const { return transactionDepth_ > 0; }

  const std::filesystem::path& filePath() const { return filePath_; }
  /// Where a damaged or foreign file found by this open was moved; empty when none was.
  const std::filesystem::path& movedAsidePath() const { return movedAsidePath_; }
  /// Companions found beside a missing or empty database by this open, and where they went.
  const std::vector<StoreFamily::Moved>& orphansMovedAside() const { return orphansMovedAside_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
  /// An entry of a kind we never write (NULL, blob, an integer beyond 32 bits), as it is shown.
  struct Other {
    std::string shown;
  };
  using Entry = std::variant<Other, int, float, std::string>;

  void OpenConnection(bool createSchema);
  void LoadEntries();
  Statement Prepare(const char* sql);
  void Exec(const char* sql);
  void StepWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  void Upsert(std::string_view key, const Entry& value);
  /// The trace line of a committed write: the key and the value as stored.
  void TraceWrite(std::string_view key, const Entry& value) const;
  const Entry* Find(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view what) const;

  static inline std::unique_ptr<PreferenceStore> current_;

  std::filesystem::path filePath_;
  std::filesystem::path movedAsidePath_;
  std::vector<StoreFamily::Moved> orphansMovedAside_;
  sqlite3* db_ = nullptr;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
  std::map<std::string, Entry, std::less<>> entries_;

  // The open transaction: how deep, each key's entry from before it began (absent: the key was
  // not there), or all entries when it deleted every key, and its writes for the trace, written
  // once they are committed.
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  void RememberBefore(std::string_view key);
  struct PendingTrace {
    enum class Kind { Write, Delete, DeleteAll } kind;
    std::string key;
    Entry value;
  };
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
  std::map<std::string, std::optional<Entry>, std::less<>> before_;
  std::optional<std::map<std::string, Entry, std::less<>>> beforeAll_;
  std::vector<PendingTrace> pendingTrace_;
};

}  // namespace engine
