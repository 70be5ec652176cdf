// The game as a user installs it: `cmake --install` into a prefix, then the installed program run
// with the source tree out of its reach.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

#include "tests/support/ProgramRun.h"

namespace {

using RunResult = ProgramRun;

// One shell word, whatever the text holds (quotes included, so quoted text can be quoted again).
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
std::string Quoted(const fs::path& p) { return Quoted(p.string()); }
std::string Quoted(const char* text) { return Quoted(std::string(text)); }

class InstallTest : public testing::Test {
 protected:
  void SetUp() override {
    RunResult r = RunShell(std::string(COURTDASH_CMAKE) + " --install " + Quoted(COURTDASH_BUILD_DIR) + " --prefix " +
                           Quoted(installed));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Moved after installing, so that the prefix compiled into the program is of no help either:
    // it must find its content from where it is.
    fs::rename(installed, prefix);
    // The leak checker's suppressions live in the source tree; a copy keeps them readable.
    fs::copy_file(fs::path(COURTDASH_SOURCE_DIR) / "scripts" / "lsan.supp", work.path() / "lsan.supp");
    // A private mount namespace hides the source tree behind an empty folder where the system
    // allows one; otherwise the run still starts from a folder of its own, far from the tree.
    hide = RunShell("unshare -rm true").exitCode == 0;
  }

  // Runs the installed program from an empty working folder, with the source tree hidden.
  RunResult RunInstalled(const std::string& args) {
    const std::string run =
        "cd " + Quoted(work.path()) + " && LSAN_OPTIONS=suppressions=" + Quoted(work.path() / "lsan.supp") + " " +
        Quoted(prefix / "bin" / "courtdash") + " " + args + " --data-dir " + Quoted(work.path() / "data");
    if (!hide) return RunShell(run);
    return RunShell("unshare -rm sh -c " +
                    Quoted("mount -t tmpfs none \"$0\" && " + run + " && test ! -e \"$0/CMakeLists.txt\"") + " " +
                    Quoted(COURTDASH_SOURCE_DIR));
  }

  testsupport::TempDirectory root, work;
  fs::path installed = root.path() / "installed";
  fs::path prefix = root.path() / "moved";
  bool hide = false;
};

}  // namespace

TEST_F(InstallTest, TheGameItsContentAndItsReadmeGoWhereLinuxGamesGo) {
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "courtdash"));
  EXPECT_TRUE(fs::is_directory(prefix / "share" / "courtdash" / "content" / "anim"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "courtdash" / "README.md"));
}

TEST_F(InstallTest, TheInstalledGameFindsItsContentWithoutTheSourceTree) {
  if (!hide) std::fprintf(stderr, "note: no private mount namespace here; the source tree stays visible\n");
  RunResult r = RunInstalled("--headless --showcase --frames 30");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("content from " + (prefix / "share" / "courtdash" / "content").string()), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
}

TEST_F(InstallTest, AMissingContentFolderIsOneClearMessageAndContentCanBeNamed) {
  const fs::path content = prefix / "share" / "courtdash" / "content";
  const fs::path elsewhere = root.path() / "content-elsewhere";
  fs::rename(content, elsewhere);
  RunResult r = RunInstalled("--headless --showcase --frames 3");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("courtdash: the game's content is missing: looked in "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(content.string()), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("pass --content DIR"), std::string::npos) << r.output;
  r = RunInstalled("--headless --showcase --frames 3 --content " + Quoted(elsewhere));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("content from " + elsewhere.string()), std::string::npos) << r.output;
}
