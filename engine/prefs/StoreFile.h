#pragma once
// What PreferenceStore finds on disk before it opens a database for writing, and how it moves a
// bad file out of the way. Internal to engine/prefs.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class StoreFile {
 public:
  /// Written into the SQLite header (PRAGMA application_id) so a file is recognised as ours: the
  /// bytes "CDpf".
  static constexpr std::int32_t ApplicationId = 0x43447066;
  /// PRAGMA user_version of the table layout below.
  static constexpr int SchemaVersion = 1;
  /// The one table: key -> value, the value's SQLite type is the entry's kind.
  static constexpr const char* CreateSchemaSql =
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

  enum class State {
    Missing,  // no file yet
    Empty,    // a database with nothing in it (a first open killed before its first commit)
    Ours,     // a sound preference store
    Foreign,  // a readable file that is not a preference store
    Damaged,  // SQLite cannot read it or finds it inconsistent
  };
  struct Inspection {
    State state = State::Missing;
    std::string reason;  // why it is Foreign or Damaged, for the log line
  };

  /// Looks at the file through a read-only connection that never checkpoints, so a damaged file
  /// and its write-ahead log are moved aside as they were found. The one change it may make is
  /// the recovery every SQLite client makes on opening: rolling back a hot journal (left when a
  /// first open is killed while switching a new file to WAL mode).
  static Inspection Inspect(const std::filesystem::path& file);

  /// Renames `file` and its -wal/-shm/-journal companions to `<file>.bad-<local time>[-n]`
  /// (never over an earlier one) and returns the new name of the database file.
  static std::filesystem::path MoveAside(const std::filesystem::path& file);
};

}  // namespace engine
