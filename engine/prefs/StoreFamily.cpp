/*
 * Checks the database file, its companions and their folder before SQLite opens them, and renames
 * files aside without replacing others. Both work from file system entries alone: contents are
 * never read, and a bad finding becomes a PreferenceStoreError carrying a line for the player. The
 * type and permission checks on the database, and the orphan move, first follow a symbolic link to
 * its target, because the companions live beside that. No state is kept between calls, so each
 * answer holds only for the moment it was made, and several helpers tolerate a path that vanishes
 * in between.
 */
#include "engine/prefs/StoreFamily.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/prefs/PreferenceStoreError.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

const char* const kOtherFolder = "choose another folder with --data-dir";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Callers deal with regular and absent paths first, so the default branch is left for types
// without a name of their own here.
std::string WhatItIs(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO (named pipe)";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::symlink:
      return "a symbolic link";
    default:
      return "a special file";
  }
}

// The database comes first and the companions follow; RefuseWhatIsNotAFile relies on that when it
// starts at index 1.
std::vector<fs::path> FamilyOf(const fs::path& file) {
  std::vector<fs::path> paths{file};
  for (std::string_view suffix : StoreFamily::CompanionSuffixes)
    paths.emplace_back(file.string() + std::string(suffix));
  return paths;
}

// Looks at the entry itself, so a dangling symbolic link counts as existing and its name as taken.
// A path that cannot be examined counts as absent.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

void RefuseIfNotAFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status own = fs::symlink_status(path, ec);
  // Absent is fine, and what cannot even be looked at is left to the open to report.
  if (ec || own.type() == fs::file_type::not_found || own.type() == fs::file_type::regular) return;
  const std::string remedy =
      ": the game keeps its progress in a regular file of that name; move it out of the way, or " +
      std::string(kOtherFolder);
  // Anything but a link can be judged by its own type; a link is judged below by what it finally
  // points to.
  if (own.type() != fs::file_type::symlink) {
    throw PreferenceStoreError("preference store " + Quoted(path) + " is " + WhatItIs(own.type()) +
                               ", not a regular file" + remedy);
  }
  // The target is read only for the messages; the decision rests on the status call after it,
  // which follows the whole chain of links.
  const fs::path target = fs::read_symlink(path, ec);
  const fs::file_status pointed = fs::status(path, ec);
  if (pointed.type() == fs::file_type::regular) return;
  if (pointed.type() == fs::file_type::not_found) {
    throw PreferenceStoreError("preference store " + Quoted(path) + " is a symbolic link to " + Quoted(target) +
                               ", which does not exist" + remedy);
  }
  throw PreferenceStoreError("preference store " + Quoted(path) + " is a symbolic link to " + Quoted(target) +
                             ", which is " + WhatItIs(pointed.type()) + ", not a regular file" + remedy);
}

/// "mode r-xr-xr-x, owner uid 1000" for the message about a path this process cannot write.
std::string ModeAndOwner(const struct stat& st) {
  std::string mode = "---------";
  static constexpr mode_t kBits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
  // The table runs owner, group, others, each in r, w, x order, so i % 3 picks the letter. For
  // mode 0644 the bits at 0, 1, 3 and 6 are set, giving "rw-r--r--".
  for (int i = 0; i < 9; ++i) {
    if (st.st_mode & kBits[i]) mode[static_cast<std::size_t>(i)] = "rwx"[i % 3];
  }
  return "mode " + mode + ", owner uid " + std::to_string(st.st_uid);
}

/// Throws the one line the player needs when `path` cannot be used as `access` asks.
void RefuseIfNoAccess(const fs::path& path, int access, const std::string& what) {
  // AT_EACCESS asks for the effective user, the one an open is judged by; plain access rules would
  // test the real user. The ownership test below uses geteuid for the same reason.
  if (faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0) return;
  // Saved at once, since the later stat call may overwrite errno.
  const int error = errno;
  if (error == ENOENT) return;  // gone in between: the open reports whatever happens next
  // Handled apart because no chmod or chown helps on a read-only mount.
  if (error == EROFS) {
    throw PreferenceStoreError(what + " " + Quoted(path) +
                               " is on a read-only file system: the game cannot save progress there; " + kOtherFolder);
  }
  struct stat st {};
  std::string details;
  std::string remedy;
  if (stat(path.c_str(), &st) == 0) {
    details = " (" + ModeAndOwner(st) + ")";
    // Only the owner can be told to chmod. A folder is checked with X_OK and gets "u+rwx"; a file
    // is checked without it and gets "u+rw".
    remedy = st.st_uid == geteuid()
                 ? "make it writable (chmod u+rw" + std::string(access & X_OK ? "x " : " ") + Quoted(path) + ")"
                 : "it belongs to uid " + std::to_string(st.st_uid) + ", not to this user (uid " +
                       std::to_string(geteuid()) + "): give it back (chown) or make it writable for this user";
  } else {
    details = " (" + std::string(std::strerror(error)) + ")";
    remedy = "check its permissions";
  }
  throw PreferenceStoreError(what + " " + Quoted(path) + " cannot be written by this user" + details +
                             ": the game cannot save progress there; " + remedy + ", or " + kOtherFolder);
}

// Eight digits, a hyphen and six digits: 15 characters plus the terminator, well within the
// buffer. Two calls in the same second give the same stamp, which is why MoveAll adds a number
// when needed.
std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

/// rename(2) that never replaces an existing file (where the file system can promise that).
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These codes mean the kernel or file system does not support the flag. Plain rename would
  // silently replace the target, so the fallback looks for one first.
  if (errno == EINVAL || errno == ENOSYS) {
    if (Exists(to)) {
      ec = std::make_error_code(std::errc::file_exists);
      return false;
    }
    fs::rename(from, to, ec);
    return !ec;
  }
  ec = std::error_code(errno, std::generic_category());
  return false;
}

}  // namespace

// Only a link in the last component is followed; a link that cannot be resolved gives back the
// path as it was.
fs::path StoreFamily::Resolved(const fs::path& file) {
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() != fs::file_type::symlink) return file;
  fs::path target = fs::canonical(file, ec);
  return ec ? file : target;
}

void StoreFamily::RefuseFolderThatIsNotOne(const fs::path& directory) {
  std::error_code ec;
  const fs::file_status status = fs::status(directory, ec);
  if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory) return;
  const std::string what = status.type() == fs::file_type::regular ? "a regular file" : WhatItIs(status.type());
  throw PreferenceStoreError("preference folder " + Quoted(directory) + " is " + what +
                             ", not a folder: the game keeps its progress in a folder of that name; move it out of "
                             "the way, or " +
                             kOtherFolder);
}

void StoreFamily::RefuseWhatIsNotAFile(const fs::path& file) {
  RefuseIfNotAFile(file);
  // The companions sit beside the file SQLite resolves the name to.
  const std::vector<fs::path> family = FamilyOf(Resolved(file));
  // Index 0 is skipped because the database was checked above under its own name, where a bad link
  // can be reported as a link.
  for (std::size_t i = 1; i < family.size(); ++i) RefuseIfNotAFile(family[i]);
}

void StoreFamily::RefuseWhatCannotBeWritten(const fs::path& file) {
  const fs::path resolved = Resolved(file);
  // SQLite creates and deletes the log and its index beside the database, so the folder itself
  // must be writable, not only the file.
  RefuseIfNoAccess(resolved.parent_path().empty() ? fs::path(".") : resolved.parent_path(), W_OK | X_OK,
                   "preference folder");
  for (const fs::path& path : FamilyOf(resolved)) {
    // Absent members are skipped: creating them later depends on the folder, which was checked
    // above.
    if (Exists(path)) RefuseIfNoAccess(path, R_OK | W_OK, "preference store");
  }
}

std::vector<StoreFamily::Moved> StoreFamily::MoveOrphansAside(const fs::path& file) {
  const fs::path resolved = Resolved(file);
  // Only a database known to be missing or empty makes its companions orphans; when in doubt
  // they stay, since moving the log of a live database would hide its latest saves.
  std::error_code ec;
  const bool exists = fs::exists(resolved, ec);
  if (ec) return {};
  if (exists) {
    const std::uintmax_t size = fs::file_size(resolved, ec);
    if (ec || size > 0) return {};
  }
  bool any = false;
  for (std::string_view suffix : CompanionSuffixes) any = any || Exists(resolved.string() + std::string(suffix));
  if (!any) return {};
  // An empty database stays where it is; only its companions move.
  return MoveAll(resolved, "orphan", false);
}

// The renames act on the name given: a symbolic link passed as `file` would itself be moved, and
// companions sought beside it. MoveOrphansAside therefore passes the resolved path.
std::vector<StoreFamily::Moved> StoreFamily::MoveAll(const fs::path& file, std::string_view tag, bool withDatabase) {
  const std::string stem = file.string() + "." + std::string(tag) + "-" + LocalStamp();
  // A name is free only if no member of a family uses it, so one number serves all the moved
  // files. If only the stem plus "-wal" exists, the whole set goes to the stem plus "-2".
  auto taken = [](const std::string& name) {
    if (Exists(name)) return true;
    for (std::string_view suffix : CompanionSuffixes) {
      if (Exists(name + std::string(suffix))) return true;
    }
    return false;
  };
  std::string target = stem;
  for (int n = 2; taken(target); ++n) target = stem + "-" + std::to_string(n);

  std::vector<Moved> moved;
  // The log and the journal before the database: either, left behind, would be applied to (or
  // deleted by) the fresh store created under the old name.
  for (std::string_view suffix : {"-wal", "-journal", "-shm", ""}) {
    if (suffix.empty() && !withDatabase) continue;
    const fs::path from = file.string() + std::string(suffix);
    if (!Exists(from)) continue;
    const fs::path to = target + std::string(suffix);
    std::error_code ec;
    // A failure stops the loop without undoing earlier moves. As the database goes last, it is
    // then still under its old name.
    if (!RenameNoReplace(from, to, ec)) {
      throw PreferenceStoreError("preference store " + Quoted(from) +
                                 " must be moved out of the way but could not be "
                                 "moved to " +
                                 Quoted(to) + ": " + ec.message());
    }
    moved.push_back({from, to});
  }
  return moved;
}

std::string StoreFamily::Describe(const std::vector<Moved>& moved) {
  std::string text;
  for (const Moved& m : moved) text += (text.empty() ? "" : ", ") + m.from.string() + " to " + m.to.string();
  return text;
}

}  // namespace engine
