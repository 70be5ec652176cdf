/*
 * Runs the built program with different arguments and judges it from outside, by its exit code and
 * the text it prints. Most tests go through RunProgram; the one that must change the environment
 * writes its own shell command for RunShell. Runs that could reach saved progress are given the
 * folder from DataDir, which they all share. The expected frame counts follow from simulated time
 * divided by the frame step, so they do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

using RunResult = ProgramRun;

// A data folder of the test's own, so runs never touch the user's saved progress.
std::string DataDir() { return "--data-dir " + testing::TempDir() + "courtdash-cli"; }

}  // namespace

TEST(CommandLine, HeadlessRunsTheRequestedFramesAndExitsZero) {
  RunResult r = RunProgram("--headless --frames 30 " + DataDir());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
  // The printed path shows that `--data-dir` took effect; only its tail is matched because the
  // temporary folder differs between machines.
  EXPECT_NE(r.output.find("courtdash-cli/preferences.db"), std::string::npos) << r.output;
  r = RunProgram("--headless --seconds 1.5 " + DataDir());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The default step is a sixtieth of a second, so 1.5 seconds make 90 frames.
  EXPECT_NE(r.output.find("ran 90 frames"), std::string::npos) << r.output;
}

TEST(CommandLine, HelpListsTheFlags) {
  RunResult r = RunProgram("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag : {"--headless", "--frames", "--seconds", "--seed", "--data-dir", "--touches"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadInputGetsAClearMessageAndExitCodeTwo) {
  struct Case {
    const char* args;
    const char* message;
  };
  // Several rows look alike but reach different checks. A step of 1e-300 is greater than 0 and so
  // passes the test that refuses 0, then fails the range test. The forms 0x10 and inf are ones the
  // C library's number parsing would accept, yet the flag must refuse them. The very long window
  // height must end in the size message too, even though it fits no 64-bit integer. The rows with
  // /tmp need a folder that exists, so that it is refused for being the wrong kind of thing and
  // not for being absent.
  const Case cases[] = {
      {"--bogus", "unknown flag '--bogus'"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --frames ten", "--frames needs a whole number, got 'ten'"},
      {"--headless --frames 0", "--frames must be at least 1"},
      {"--headless --seconds -2", "--seconds needs a number of seconds greater than 0"},
      {"--headless --seed -1", "--seed needs a whole number"},
      {"--headless --data-dir", "--data-dir needs a value"},
      // A forgotten value must not swallow the next flag (a data folder named "--quiet").
      {"--headless --touches --frames 3", "--touches needs a value"},
      {"--headless=yes", "--headless takes no value"},
      {"--touches /nonexistent/t.txt", "cannot read touch script"},  // a window plays scripts too
      {"--headless --touches /nonexistent/t.txt", "cannot read touch script"},
      {"--window 100000x100000", "--window 100000x100000 is too large: the largest window is 8192x8192"},
      {"--window 540x99999999999999999999", "is too large: the largest window is 8192x8192"},
      {"--headless --fixed-dt 0", "--fixed-dt needs a number of seconds greater than 0"},
      {"--headless --fixed-dt 2", "--fixed-dt must be from 0.0001 to 1 second"},
      {"--headless --fixed-dt 1e-300", "--fixed-dt must be from 0.0001 to 1 second"},
      {"--headless --seconds 0x10", "--seconds needs a number of seconds greater than 0, got '0x10'"},
      {"--headless --seconds inf", "--seconds needs a number of seconds greater than 0, got 'inf'"},
      {"--headless --content /nonexistent/content", "--content /nonexistent/content: no such folder"},
      {"--headless --content /tmp", "--content /tmp: not the game's content folder"},
      {"--headless --example nope", "no example 'nope'; there are: triggers, ragdoll"},
      {"--headless --showcase --example particles", "--showcase and --example each show a scene: choose one"},
      {"--headless --video maybe", "--video needs ready or missing, got 'maybe'"},
      {"--headless --video-watch half", "--video-watch needs full or early, got 'half'"},
      {"--headless --rewarded maybe", "--rewarded needs yes or no, got 'maybe'"},
      {"--headless --trace /tmp", "cannot write the trace '/tmp'"},
      {"--headless --trace /nonexistent/t.jsonl", "cannot write the trace '/nonexistent/t.jsonl'"},
      {"--headless --level", "--level needs a value"},
  };
  for (const Case& c : cases) {
    // The data folder goes first so that a row ending in a flag leaves that flag last on the
    // command line, with nothing after it to be taken as its value.
    RunResult r = RunProgram(DataDir() + " " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSoAndSuggestsHeadless) {
  // Unsetting these variables hides any display of the machine running the test, so the result is
  // the same on a desktop and on a build server.
  RunResult r = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(COURTDASH_BINARY) +
                         " --frames 3 " + DataDir());
  EXPECT_NE(r.exitCode, 0) << r.output;
  // Code 2 is kept for bad arguments; here the arguments are valid and the surroundings are at
  // fault.
  EXPECT_NE(r.exitCode, 2) << "not a usage error";
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("try --headless"), std::string::npos) << r.output;
}

TEST(CommandLine, HeadlessStatsSayWhatAHeadlessRunMeasures) {
  RunResult r = RunProgram("--headless --frames 120 --stats --quiet " + DataDir());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // At the default step 120 frames are 2.00 seconds. The CPU figures vary between runs, so only
  // the words around them are matched.
  EXPECT_NE(r.output.find("frames 120, 2.00 simulated seconds, CPU "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" ms/frame, "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" simulated seconds per CPU second"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("fps"), std::string::npos) << "a synthetic clock has no frame rate to report\n" << r.output;
}

TEST(CommandLine, FixedDtSetsTheFrameClock) {
  RunResult r = RunProgram("--headless --fixed-dt 0.5 --seconds 10 " + DataDir());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // 10 seconds at 0.5 per frame give 20 frames; if the flag were ignored, the default step would
  // give 600.
  EXPECT_NE(r.output.find("ran 20 frames"), std::string::npos) << r.output;
}
