// What the store finds on disk before SQLite may touch it: things that are not files, logs left
// without their database, and folders or files the player cannot write.
#include "engine/prefs/StoreFamily.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceStoreError.h"
#include "tests/support/TempDirectory.h"

namespace {
namespace fs = std::filesystem;
using engine::PreferenceStore;
using testsupport::TempDirectory;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

/// What the sqlite3 command-line client prints for `sql` on `file` (the view of anyone who looks).
std::string SqliteClient(const fs::path& file, const std::string& sql) {
  const std::string command = "sqlite3 -batch -noheader '" + file.string() + "' \"" + sql + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::string output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

fs::path StoreIn(const fs::path& dir) { return dir / std::string(PreferenceStore::FileName); }

// --- Names of the store that are not regular files. ---

struct NotAFile {
  const char* name;
  friend void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }
  const char* suffix;  // which member of the family it is ("" for the database itself)
  const char* words;   // what the message must say it is
  std::function<void(const fs::path& path, const fs::path& dir)> make;
};

class NotAFileTest : public ::testing::TestWithParam<NotAFile> {
 protected:
  TempDirectory dir;
};

// SQLite hangs on a FIFO and says "disk I/O error" for a directory or a device; the store must
// refuse each before opening it, say what it is, and leave it as it was.
TEST_P(NotAFileTest, IsRefusedBeforeItIsOpenedAndLeftAlone) {
  const fs::path path = StoreIn(dir.path()).string() + GetParam().suffix;
  GetParam().make(path, dir.path());
  const fs::file_type before = fs::symlink_status(path).type();
  try {
    PreferenceStore store(dir.path());
    ADD_FAILURE() << "opened a store over " << GetParam().name;
  } catch (const engine::PreferenceStoreError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'" + path.string() + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().words), std::string::npos) << message;
    EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
  EXPECT_EQ(fs::symlink_status(path).type(), before);
  if (before == fs::file_type::directory) {
    EXPECT_EQ(ReadBytes(path / "inside"), "kept");
  }
}

void MakeDirectory(const fs::path& path, const fs::path&) {
  fs::create_directory(path);
  WriteBytes(path / "inside", "kept");
}
void MakeFifo(const fs::path& path, const fs::path&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(NotAFile{"Directory", "", "is a directory, not a regular file", MakeDirectory},
                      NotAFile{"Fifo", "", "is a FIFO (named pipe), not a regular file", MakeFifo},
                      NotAFile{"LinkToADevice", "", "symbolic link to '/dev/null', which is a character device",
                               [](const fs::path& path, const fs::path&) { fs::create_symlink("/dev/null", path); }},
                      NotAFile{"LinkToADirectory", "", "which is a directory",
                               [](const fs::path& path, const fs::path& dir) {
                                 fs::create_directory(dir / "folder");
                                 fs::create_symlink(dir / "folder", path);
                               }},
                      NotAFile{
                          "LinkToNothing", "", "which does not exist",
                          [](const fs::path& path, const fs::path& dir) { fs::create_symlink(dir / "gone.db", path); }},
                      NotAFile{"LogIsADirectory", "-wal", "is a directory", MakeDirectory},
                      NotAFile{"IndexIsAFifo", "-shm", "is a FIFO", MakeFifo},
                      NotAFile{"JournalIsADevice", "-journal", "which is a character device",
                               [](const fs::path& path, const fs::path&) { fs::create_symlink("/dev/zero", path); }}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.name); });

TEST(StoreFamily, AFolderNameThatIsNotAFolderIsRefusedSayingWhatItIs) {
  TempDirectory dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteBytes(dir.path() / "plain", "x");
  fs::create_symlink("/dev/null", dir.path() / "device");
  struct Case {
    fs::path folder;
    const char* words;
  };
  for (const Case& c : {Case{fifo, "is a FIFO (named pipe), not a folder"},
                        Case{dir.path() / "plain", "is a regular file, not a folder"},
                        Case{dir.path() / "device", "is a character device, not a folder"}}) {
    SCOPED_TRACE(c.folder.string());
    try {
      PreferenceStore store(c.folder);
      ADD_FAILURE() << "opened";
    } catch (const engine::PreferenceStoreError& e) {
      EXPECT_NE(std::string(e.what()).find("preference folder '" + c.folder.string() + "' " + c.words),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(StoreFamily, LinkToAStoreElsewhereIsUsedAndWritesReachTheTarget) {
  TempDirectory dir, elsewhere;
  { PreferenceStore(elsewhere.path()).SetInt("GoldCount", 40); }
  fs::create_symlink(StoreIn(elsewhere.path()), StoreIn(dir.path()));
  {
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("GoldCount"), 40);
    store.SetInt("GoldCount", 41);
  }
  EXPECT_TRUE(fs::is_symlink(StoreIn(dir.path())));
  EXPECT_EQ(SqliteClient(StoreIn(elsewhere.path()), "SELECT value FROM prefs WHERE key='GoldCount'"), "41\n");
}

// --- Companions left beside a missing or empty database. ---

/// A write-ahead log holding progress that is not yet in its database, and that database as it
/// was at the same moment: taken while the store is still open (closing merges the log).
struct LogWithProgress {
  std::string database;
  std::string log;
};

LogWithProgress MakeLogWithProgress() {
  TempDirectory source;
  PreferenceStore store(source.path());
  store.SetInt("GoldCount", 1250);
  store.SetString("LeagueSelfName", "Owls");
  LogWithProgress made{ReadBytes(StoreIn(source.path())), ReadBytes(StoreIn(source.path()).string() + "-wal")};
  EXPECT_GT(made.log.size(), 32u) << "the log must hold frames";
  return made;
}

struct Orphans {
  const char* name;
  friend void PrintTo(const Orphans& c, std::ostream* os) { *os << c.name; }
  bool emptyDatabase;  // an empty file where the database should be, else none at all
  std::vector<const char*> suffixes;
};

class OrphanTest : public ::testing::TestWithParam<Orphans> {
 protected:
  TempDirectory dir;
};

// SQLite deletes a log or journal whose database has no pages and rewrites the index: all of
// the player's progress can be in that log. Each is moved aside, byte for byte, with one line.
TEST_P(OrphanTest, AreMovedAsideUntouchedWithOneLineAndAFreshStoreStarts) {
  const fs::path file = StoreIn(dir.path());
  const LogWithProgress progress = MakeLogWithProgress();
  if (GetParam().emptyDatabase) WriteBytes(file, "");
  std::vector<std::string> contents;
  for (const char* suffix : GetParam().suffixes) {
    contents.push_back(std::string(suffix) == "-wal" ? progress.log : std::string("left by someone: ") + suffix);
    WriteBytes(file.string() + suffix, contents.back());
  }

  std::vector<engine::StoreFamily::Moved> moved;
  {
    engine::LogCapture log;
    PreferenceStore store(dir.path());
    moved = store.orphansMovedAside();
    EXPECT_EQ(log.Count("\n"), 1) << log.Text();
    EXPECT_TRUE(log.Contains(file.string() + (GetParam().emptyDatabase ? " is empty" : " is missing"))) << log.Text();
    for (const auto& m : moved) EXPECT_TRUE(log.Contains(m.from.string() + " to " + m.to.string())) << log.Text();
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_FALSE(store.HasKey("GoldCount"));
    store.SetInt("fresh", 1);
  }
  ASSERT_EQ(moved.size(), GetParam().suffixes.size());
  for (std::size_t i = 0; i < moved.size(); ++i) {
    SCOPED_TRACE(moved[i].to.string());
    EXPECT_EQ(moved[i].to.parent_path(), dir.path());
    const std::string suffix = moved[i].from.string().substr(file.string().size());
    const auto at = std::find(GetParam().suffixes.begin(), GetParam().suffixes.end(), suffix);
    ASSERT_NE(at, GetParam().suffixes.end());
    EXPECT_EQ(ReadBytes(moved[i].to), contents[static_cast<std::size_t>(at - GetParam().suffixes.begin())]);
    if (suffix == "-wal") {
      // Put back beside its database, the log still gives the progress back.
      TempDirectory rescue;
      WriteBytes(StoreIn(rescue.path()), progress.database);
      fs::copy_file(moved[i].to, StoreIn(rescue.path()).string() + "-wal");
      EXPECT_EQ(SqliteClient(StoreIn(rescue.path()), "SELECT value FROM prefs WHERE key='GoldCount'"), "1250\n");
    }
  }

  engine::LogCapture quiet;
  PreferenceStore again(dir.path());
  EXPECT_TRUE(again.orphansMovedAside().empty());
  EXPECT_EQ(again.GetInt("fresh"), 1);
  EXPECT_EQ(quiet.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrphanTest,
                         ::testing::Values(Orphans{"LogWithoutItsDatabase", false, {"-wal"}},
                                           Orphans{"LogBesideAnEmptyDatabase", true, {"-wal"}},
                                           Orphans{"StrayIndexAndJournal", false, {"-shm", "-journal"}},
                                           Orphans{
                                               "AllThreeBesideAnEmptyDatabase", true, {"-wal", "-shm", "-journal"}}),
                         [](const ::testing::TestParamInfo<Orphans>& info) { return std::string(info.param.name); });

// A log beside a database with pages is that database's own: SQLite applies it, as after a kill.
TEST(StoreFamily, LogBesideItsDatabaseIsAppliedNotMoved) {
  TempDirectory dir;
  const LogWithProgress progress = MakeLogWithProgress();
  WriteBytes(StoreIn(dir.path()), progress.database);
  WriteBytes(StoreIn(dir.path()).string() + "-wal", progress.log);
  engine::LogCapture log;
  PreferenceStore store(dir.path());
  EXPECT_TRUE(store.orphansMovedAside().empty());
  EXPECT_EQ(store.GetInt("GoldCount"), 1250);
  EXPECT_EQ(log.Text(), "");
}

// --- A folder or file the player cannot write. ---

/// The user the permission checks are about. Root can write anything, so as root the check runs
/// in a child process that has given root up.
constexpr uid_t kNobody = 65534;
uid_t PlayerUid() { return geteuid() == 0 ? kNobody : geteuid(); }

/// Runs `open` as the player and returns what it reported.
std::string AsPlayer(const std::function<std::string()>& open) {
  if (geteuid() != 0) return open();
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string answer;
    if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
        setresuid(kNobody, kNobody, kNobody) != 0) {
      answer = "could not drop root";
    } else {
      answer = open();
    }
    const ssize_t written = write(fds[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string answer;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return answer;
}

struct Locked {
  const char* name;
  friend void PrintTo(const Locked& c, std::ostream* os) { *os << c.name; }
  mode_t folderMode;
  mode_t fileMode;
  bool fileOwnedByOther;           // the file belongs to another user (only possible as root)
  std::vector<const char*> words;  // what the one line must say
};

class LockedTest : public ::testing::TestWithParam<Locked> {
 protected:
  void TearDown() override {
    std::error_code ec;
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add, ec);
  }
  TempDirectory dir;
  fs::path data = dir.path() / "data";
};

// A good store in a folder or file the player cannot write: the start names the path, what is
// wrong and what to do, in one line, instead of "SQLite could not recover it" or a first save
// that throws; and the store on disk stays exactly as it was.
TEST_P(LockedTest, IsRefusedAtTheStartWithOneLineAndLeftIntact) {
  if (GetParam().fileOwnedByOther && geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  {
    PreferenceStore store(data);
    store.SetInt("GoldCount", 250);
  }
  const fs::path file = StoreIn(data);
  chmod(dir.path().c_str(), 0755);  // the player must be able to reach the folder
  ASSERT_EQ(chown(data.c_str(), PlayerUid(), static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(chown(file.c_str(), GetParam().fileOwnedByOther ? 0 : PlayerUid(), static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(chmod(file.c_str(), GetParam().fileMode), 0);
  ASSERT_EQ(chmod(data.c_str(), GetParam().folderMode), 0);
  const std::string before = ReadBytes(file);

  const std::string answer = AsPlayer([&]() -> std::string {
    try {
      PreferenceStore store(data);
      store.SetInt("GoldCount", 0);
      return "opened and saved";
    } catch (const engine::PreferenceStoreError& e) {
      return e.what();
    }
  });
  EXPECT_EQ(answer.find('\n'), std::string::npos) << answer;
  for (const char* words : GetParam().words) EXPECT_NE(answer.find(words), std::string::npos) << answer;
  EXPECT_NE(answer.find("--data-dir"), std::string::npos) << answer;

  chmod(data.c_str(), 0755);
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_EQ(SqliteClient(file, "SELECT value FROM prefs WHERE key='GoldCount'"), "250\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LockedTest,
    ::testing::Values(
        Locked{"ReadOnlyFolder",
               0555,
               0644,
               false,
               {"preference folder '", "/data' cannot be written", "mode r-xr-xr-x", "chmod u+rwx"}},
        Locked{
            "ReadOnlyFile", 0755, 0444, false, {"preferences.db' cannot be written", "mode r--r--r--", "chmod u+rw '"}},
        Locked{"FileOfAnotherUser",
               0755,
               0644,
               true,
               {"preferences.db' cannot be written", "belongs to uid 0, not to this user"}}),
    [](const ::testing::TestParamInfo<Locked>& info) { return std::string(info.param.name); });

}  // namespace
