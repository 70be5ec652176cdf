/*
 * Drives PreferenceStore through real files in a temporary folder. The usual path is to write
 * through one store object, let its scope end, then open a second object on the same folder, so
 * that what it reads must have come from disk. The later tests plant files that are not a sound
 * store and check that opening moves them aside byte for byte, with one warning, and starts empty.
 * The helpers that read, write or run SQL on files directly touch the store's own file only while
 * no store object has it open.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStoreError.h"
#include "tests/support/TempDirectory.h"

namespace {
namespace fs = std::filesystem;
using engine::PreferenceStore;
using testsupport::TempDirectory;

// An unreadable or absent file gives an empty string rather than an error, so tests that compare
// contents should first assert that the original was not empty.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. Empty `bytes` still creates a file of length zero, and the stream's
// destructor has closed the file by the time this returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

/// Runs SQL on a file outside the store (to build foreign files and to look inside ours).
void ExecSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this function only; the calling test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free because the text is needed after the connection is closed; `error`
  // stays null when the SQL succeeds.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

fs::path StorePath(const TempDirectory& dir) { return dir.path() / std::string(PreferenceStore::FileName); }

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Runs before `dir` is destroyed, so the process-wide store is closed while its folder still
  // exists. Close must accept having nothing open, since most tests here never call Open.
  void TearDown() override { PreferenceStore::Close(); }
  TempDirectory dir;
};

TEST_F(PreferenceStoreTest, MissingEntryReadsAsZeroOfEachKind) {
  PreferenceStore store(dir.path());
  // HasKey is what tells a missing entry from a stored 0, 0.0f or empty text; the getters answer
  // the same for both.
  EXPECT_FALSE(store.HasKey("GoldCount"));
  EXPECT_EQ(store.GetInt("GoldCount"), 0);
  EXPECT_EQ(store.GetFloat("GoldCount"), 0.0f);
  EXPECT_EQ(store.GetString("GoldCount"), "");
}

// Reading an entry as another kind gives that kind's missing-entry answer, in the session that
// wrote it and after reopening (the kinds come back from the file's own column types).
TEST_F(PreferenceStoreTest, EntryOfAnotherKindReadsAsMissing) {
  {
    PreferenceStore store(dir.path());
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "abc");
  }
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopening" : "same session");
    // The optional is destroyed at the end of each pass, so the second pass opens the file only
    // after the first has closed it. The first pass writes the values again to test the session
    // that wrote them; the second only reads.
    std::optional<PreferenceStore> store;
    store.emplace(dir.path());
    if (!reopened) {
      store->SetInt("i", 7);
      store->SetFloat("f", 2.5f);
      store->SetString("s", "abc");
    }
    // One row gives the answers of all three getters for one key: "f" holds 2.5f, yet GetInt must
    // give 0, not a truncated 2.
    struct Case {
      const char* key;
      int asInt;
      float asFloat;
      const char* asText;
    };
    for (const Case& c : {Case{"i", 7, 0.0f, ""}, Case{"f", 0, 2.5f, ""}, Case{"s", 0, 0.0f, "abc"}}) {
      SCOPED_TRACE(c.key);
      EXPECT_TRUE(store->HasKey(c.key));
      EXPECT_EQ(store->GetInt(c.key), c.asInt);
      EXPECT_EQ(store->GetFloat(c.key), c.asFloat);
      EXPECT_EQ(store->GetString(c.key), c.asText);
    }
  }
}

TEST_F(PreferenceStoreTest, ValuesComeBackExactlyAfterReopening) {
  const std::string unicode = "\xE6\x88\x91\xE7\x9A\x84\xE9\x98\x9F YOU";  // 我的队 YOU
  // The explicit length keeps the embedded NUL; built from the literal alone, the string would end
  // after "a".
  const std::string withNul("a\0b", 3);
  // 204800 bytes, or 50 pages of 4096, so the value cannot fit on a single page.
  const std::string big(200 * 1024, 'x');
  {
    PreferenceStore store(dir.path());
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    // Exact comparison is right here: SQLite keeps reals as doubles, and every float, 0.1f and the
    // smallest denormal included, survives widening to double and narrowing back.
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    store.SetString("unicode", unicode);
    store.SetString("nul", withNul);
    store.SetString("empty", "");
    store.SetString("big", big);
    // Setting a key again with another kind replaces the entry, so after reopening GetInt gives 0
    // and not the old 1.
    store.SetInt("replaced", 1);
    store.SetString("replaced", "now text");
  }
  PreferenceStore store(dir.path());
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetString("unicode"), unicode);
  EXPECT_EQ(store.GetString("nul"), withNul);
  // An empty text reads just like a missing entry, so only this check shows that it was saved.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty"), "");
  EXPECT_EQ(store.GetString("big"), big);
  EXPECT_EQ(store.GetInt("replaced"), 0);
  EXPECT_EQ(store.GetString("replaced"), "now text");
}

TEST_F(PreferenceStoreTest, ATextTooLongForTheDatabaseIsRefusedAndTheOldValueKept) {
  // One byte past SQLite's default length limit (1e9): refused before anything is written.
  const std::string huge(1'000'000'001, 'x');
  {
    PreferenceStore store(dir.path());
    store.SetString("LeagueSelfName", "Tigers");
    EXPECT_THROW(store.SetString("LeagueSelfName", huge), engine::PreferenceStoreError);
    // Compared as a bool: a failure must not print a gigabyte.
    EXPECT_TRUE(store.GetString("LeagueSelfName") == "Tigers");
    store.SetInt("GoldCount", 5);  // the statement is usable again
  }
  PreferenceStore store(dir.path());
  EXPECT_TRUE(store.GetString("LeagueSelfName") == "Tigers") << "not replaced by an empty entry on disk";
  EXPECT_EQ(store.GetInt("GoldCount"), 5);
}

// SQLite turns a NaN into NULL, which would read back as a saved 0.0: it is refused instead, and
// the entry keeps what it held, in memory and on disk.
TEST_F(PreferenceStoreTest, NanIsRefusedAndThePreviousValueKept) {
  {
    PreferenceStore store(dir.path());
    store.SetFloat("FillBarAmount", 0.75f);
    try {
      // Written as try/catch instead of EXPECT_THROW so that the message can be checked: it must
      // name the key in quotes and give the reason.
      store.SetFloat("FillBarAmount", std::nanf(""));
      ADD_FAILURE() << "a NaN was accepted";
    } catch (const engine::PreferenceStoreError& e) {
      EXPECT_NE(std::string(e.what()).find("'FillBarAmount'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("NaN"), std::string::npos) << e.what();
    }
    // The sign of a NaN makes no difference, and a refused first write must not leave an entry
    // behind.
    EXPECT_THROW(store.SetFloat("never-written", -std::nanf("")), engine::PreferenceStoreError);
    EXPECT_FALSE(store.HasKey("never-written"));
    EXPECT_EQ(store.GetFloat("FillBarAmount"), 0.75f);
  }
  PreferenceStore store(dir.path());
  EXPECT_EQ(store.GetFloat("FillBarAmount"), 0.75f);
  EXPECT_FALSE(store.HasKey("never-written"));
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
  {
    PreferenceStore store(dir.path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    store.DeleteKey("a");
    // Deleting a key that was never stored must do nothing rather than throw.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
  }
  {
    PreferenceStore store(dir.path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetString("c"), "3");
    // Here DeleteAll acts on entries that came from the file, not ones written in this session.
    // The write that follows must survive the wipe.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("after", 9);
  }
  PreferenceStore store(dir.path());
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 9);
}

TEST_F(PreferenceStoreTest, CurrentStoreOpensClosesAndReopensOverTheSameFile) {
  EXPECT_FALSE(PreferenceStore::IsOpen());
  // Current does not open a store on demand; Open has to come first.
  EXPECT_THROW(PreferenceStore::Current(), engine::PreferenceStoreError);

  PreferenceStore& opened = PreferenceStore::Open(dir.path());
  opened.SetInt("level", 4);
  // `opened` refers to the current store itself, so it is not used again once Close has run.
  EXPECT_EQ(&PreferenceStore::Current(), &opened);
  EXPECT_EQ(PreferenceStore::Current().filePath(), StorePath(dir));
  PreferenceStore::Close();
  EXPECT_FALSE(PreferenceStore::IsOpen());

  PreferenceStore::Open(dir.path());
  EXPECT_EQ(PreferenceStore::Current().GetInt("level"), 4);

  // Opening another folder replaces the current store.
  TempDirectory other;
  PreferenceStore::Open(other.path());
  EXPECT_FALSE(PreferenceStore::Current().HasKey("level"));
}

TEST_F(PreferenceStoreTest, NestedFolderIsCreated) {
  PreferenceStore store(dir.path() / "a" / "b");
  store.SetInt("x", 1);
  EXPECT_TRUE(fs::exists(dir.path() / "a" / "b" / std::string(PreferenceStore::FileName)));
}

TEST_F(PreferenceStoreTest, FolderThatCannotBeCreatedIsAnError) {
  // A plain file stands where a parent folder is needed, so creation fails even for root, whom
  // permission bits would not stop.
  WriteBytes(dir.path() / "plain-file", "x");
  EXPECT_THROW(PreferenceStore(dir.path() / "plain-file" / "store"), engine::PreferenceStoreError);
}

TEST(PreferenceStoreDirectory, FollowsXdgDataHomeAndFallsBackToHome) {
  // Saves an environment variable and puts it back on destruction, so later tests in this process
  // see the original. The value is copied because setenv may invalidate the pointer from getenv,
  // and the optional keeps "unset" apart from "set but empty".
  struct Env {
    const char* name;
    std::optional<std::string> saved;
    explicit Env(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) saved = v;
    }
    ~Env() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }
  } xdg("XDG_DATA_HOME"), home("HOME");

  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(PreferenceStore::DefaultDirectory(), fs::path("/data/xdg/courtdash"));
  // A relative XDG_DATA_HOME counts as unset, so the result falls back to the folder under HOME.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(PreferenceStore::DefaultDirectory(), fs::path("/home/player/.local/share/courtdash"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PreferenceStore::DefaultDirectory(), fs::path("/home/player/.local/share/courtdash"));
}

// --- Files that are not a sound preference store. ---

/// Fills a store with enough entries to span many pages, then closes it (everything
/// checkpointed into the main file).
void FillStore(const fs::path& dir) {
  // 400 values of 300 bytes make 120000 bytes, about 30 pages of 4096, which leaves room for the
  // damage done by the callers.
  PreferenceStore store(dir);
  for (int i = 0; i < 400; ++i)
    store.SetString("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
}

// One way to spoil the store's file. `make` gets the folder as well as the file because FillStore
// opens a store by folder.
struct BadFile {
  const char* name;
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }  // listed by name
  const char* logWords;  // what the warning must say about the file
  std::function<void(const fs::path& dir, const fs::path& file)> make;
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {
 protected:
  TempDirectory dir;
};

TEST_P(BadFileTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
  const fs::path file = dir.path() / std::string(PreferenceStore::FileName);
  // A failed ASSERT inside `make` only leaves the lambda; the test then goes on with whatever file
  // is there.
  GetParam().make(dir.path(), file);
  const std::string original = ReadBytes(file);
  // An empty file would be accepted as a new store, not moved aside.
  ASSERT_FALSE(original.empty());

  fs::path aside;
  {
    // Must exist before the store, because the warning is logged while the store is being
    // constructed.
    engine::LogCapture log;
    PreferenceStore store(dir.path());
    aside = store.movedAsidePath();
    ASSERT_FALSE(aside.empty());
    // One newline means exactly one logged line.
    EXPECT_EQ(log.Count("\n"), 1) << log.Text();
    EXPECT_TRUE(log.Contains(file.string())) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().logWords)) << log.Text();
    EXPECT_TRUE(log.Contains("moved it to " + aside.string())) << log.Text();
    // FillStore writes "key1", so for the files built from it this shows that no old entries are
    // carried over.
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("fresh", 1);
  }
  EXPECT_EQ(aside.parent_path(), dir.path());
  EXPECT_EQ(ReadBytes(aside), original) << "the bad file must be kept exactly as it was";

  // The replacement must be a sound store itself: a second open moves nothing, logs nothing and
  // finds the new entry.
  engine::LogCapture quiet;
  PreferenceStore again(dir.path());
  EXPECT_TRUE(again.movedAsidePath().empty());
  EXPECT_EQ(again.GetInt("fresh"), 1);
  EXPECT_EQ(quiet.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFileTest,
    ::testing::Values(
        BadFile{
            "TextFile", "is damaged",
            [](const fs::path&, const fs::path& file) { WriteBytes(file, "GoldCount=100\nthis is not a database\n"); }},
        BadFile{"OtherProgramsDatabase", "is not a preference store",
                [](const fs::path&, const fs::path& file) {
                  ExecSql(file, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1)");
                }},
        BadFile{"OtherApplicationId", "is not a preference store",
                [](const fs::path&, const fs::path& file) {
                  // The table has the expected name and columns, so a matching `prefs` table alone
                  // must not get a file accepted.
                  ExecSql(file, "PRAGMA application_id = 1234; CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
                }},
        BadFile{"PagesOverwritten", "is damaged",
                [](const fs::path& dir, const fs::path& file) {
                  FillStore(dir);
                  std::string bytes = ReadBytes(file);
                  ASSERT_GT(bytes.size(), 16u * 4096u);
                  // Overwrites pages 2 to 12 (bytes 4096 to 49151) and leaves the first page with
                  // the SQLite header intact, so the file still looks like a database. The size
                  // check above keeps the loop inside the file. The pattern is the same on each
                  // run; its first byte is 4096 * 7919 % 251 = 247.
                  for (std::size_t i = 4096; i < 12 * 4096; ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
                  WriteBytes(file, bytes);
                }},
        BadFile{"Truncated", "is damaged",
                [](const fs::path& dir, const fs::path& file) {
                  FillStore(dir);
                  // The extra 100 bytes make the cut fall inside a page: 40 pages would shrink
                  // from 163840 to 82020 bytes, ending 100 bytes into page 21.
                  fs::resize_file(file, fs::file_size(file) / 2 + 100);
                }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The write-ahead log of a foreign database holds data its owner has not checkpointed yet; it
// must travel with the database, unmerged.
TEST_F(PreferenceStoreTest, ForeignWriteAheadLogMovesAsideWithItsDatabase) {
  TempDirectory elsewhere;
  const fs::path foreign = elsewhere.path() / "other.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1), (2), (3);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Copy the pair while the owner still holds it open, so the log is not yet merged.
  const fs::path file = StorePath(dir);
  fs::copy_file(foreign, file);
  fs::copy_file(foreign.string() + "-wal", file.string() + "-wal");
  // Closing merges and removes only the log in `elsewhere`; the copied pair keeps its unmerged
  // log.
  sqlite3_close(db);
  const std::string wal = ReadBytes(file.string() + "-wal");
  const std::string main = ReadBytes(file);
  ASSERT_FALSE(wal.empty());

  engine::LogCapture log;
  PreferenceStore store(dir.path());
  const fs::path aside = store.movedAsidePath();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(ReadBytes(aside), main);
  // The log must take the database's new name plus "-wal", or SQLite would no longer pair the two.
  EXPECT_EQ(ReadBytes(aside.string() + "-wal"), wal);
  EXPECT_FALSE(store.HasKey("x"));
}

TEST_F(PreferenceStoreTest, SecondBadFileDoesNotReplaceTheFirstOneMovedAside) {
  const fs::path file = StorePath(dir);
  WriteBytes(file, "first bad file");
  engine::LogCapture log;
  // The temporary store lives until the end of this statement, so the file is closed again before
  // the next line overwrites it.
  fs::path first = PreferenceStore(dir.path()).movedAsidePath();
  WriteBytes(file, "second bad file");
  fs::path second = PreferenceStore(dir.path()).movedAsidePath();
  ASSERT_NE(first, second);
  EXPECT_EQ(ReadBytes(first), "first bad file");
  EXPECT_EQ(ReadBytes(second), "second bad file");
}

// An empty file is what a first start killed before its first commit leaves: it is simply used.
TEST_F(PreferenceStoreTest, EmptyFileIsTakenOverWithoutComplaint) {
  WriteBytes(StorePath(dir), "");
  engine::LogCapture log;
  {
    PreferenceStore store(dir.path());
    EXPECT_TRUE(store.movedAsidePath().empty());
    store.SetInt("x", 5);
  }
  // Checked after the store's scope has ended, so closing must be silent too.
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("x"), 5);
}

}  // namespace
