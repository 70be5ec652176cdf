#pragma once
// The database file of the preference store and the companions SQLite keeps beside it: what is
// checked before SQLite may open any of them, and how files are moved out of the way. Internal
// to engine/prefs, except Moved, in which PreferenceStore reports what it moved.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoreFamily {
 public:
  /// The files SQLite keeps next to a database: its write-ahead log, the log's shared-memory
  /// index and the rollback journal (used only while a new file is switched to WAL mode).
  static constexpr std::array<std::string_view, 3> CompanionSuffixes = {"-wal", "-shm", "-journal"};

  struct Moved {
    std::filesystem::path from;
    std::filesystem::path to;
  };

  /// Throws PreferenceStoreError, saying what it is, when `directory` exists but is not a folder
  /// (or a symbolic link to one); otherwise creating it would fail with a bare "File exists".
  static void RefuseFolderThatIsNotOne(const std::filesystem::path& directory);

  /// Throws PreferenceStoreError, saying what the path is, when the database or a companion
  /// exists but is not a regular file or a symbolic link to one. NOTE: it must run before any
  /// open: SQLite blocks for ever opening a FIFO and answers "disk I/O error" for a directory
  /// or a device. Looks only at the file system entries (stat), never opens them.
  static void RefuseWhatIsNotAFile(const std::filesystem::path& file);

  /// Throws PreferenceStoreError, in one line that names the path, its mode and owner and what
  /// the player can do, when the folder, the database or a companion cannot be both read and
  /// written by this process. A store that cannot be written is refused at start-up instead of
  /// failing at the first save.
  static void RefuseWhatCannotBeWritten(const std::filesystem::path& file);

  /// When the database is missing or empty, moves every companion found beside it to
  /// `<file>.orphan-<local time>[-n]<suffix>` and returns what moved where (nothing otherwise).
  /// NOTE: SQLite deletes a log or journal whose database has no pages and rewrites the index,
  /// and such a log can hold the player's progress: it is kept, never handed to SQLite.
  static std::vector<Moved> MoveOrphansAside(const std::filesystem::path& file);

  /// Moves each of `file`'s companions that exists, and `file` itself when `withDatabase`, to
  /// `<file>.<tag>-<local time>[-n]` plus the companion's suffix, never over an earlier file;
  /// returns what moved where (the database first when it moved). NOTE: logs go before their
  /// database, so a log is never left behind without it to be replayed into a new store.
  static std::vector<Moved> MoveAll(const std::filesystem::path& file, std::string_view tag, bool withDatabase);

  /// The file SQLite works on: the target of a symbolic link (its companions live beside the
  /// target), else `file` itself.
  static std::filesystem::path Resolved(const std::filesystem::path& file);

  /// One line for the log: "<from> to <to>" for each move, joined with ", ".
  static std::string Describe(const std::vector<Moved>& moved);
};

}  // namespace engine
