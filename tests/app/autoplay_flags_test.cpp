// The bot's flags: bad values and combinations are refused with a clear message and code 2.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"

namespace {

TEST(AutoplayFlags, BadValuesGetAClearMessageAndExitCodeTwo) {
  struct Case {
    const char* args;
    const char* message;
  };
  // The rows for `--levels` sit on both sides of its parser: 1000001 is read as a number and fails
  // the upper limit by one, while 99999999999 is already refused as a number. Zero is too low for
  // `--levels` but is the smallest value `--start-level` accepts.
  const Case cases[] = {
      {"--headless --autoplay-style clever", "--autoplay-style needs good or random, got 'clever'"},
      {"--headless --autoplay-style", "--autoplay-style needs a value"},
      {"--headless --autoplay=yes", "--autoplay takes no value"},
      {"--headless --autoplay --levels 0", "--levels must be at least 1"},
      {"--headless --autoplay --levels two", "--levels needs a whole number, got 'two'"},
      {"--headless --autoplay --levels 99999999999", "--levels needs a whole number"},
      {"--headless --autoplay --levels 1000001", "--levels must be at most 1000000"},
      {"--headless --levels 3", "--levels needs a player: --autoplay or --touches"},
      {"--headless --autoplay --start-level -1", "--start-level must be at least 0, got '-1'"},
      {"--headless --autoplay --start-level 2000000", "--start-level must be at most 1000000"},
      {"--headless --autoplay --touches t.txt", "--autoplay and --touches both play: choose one"},
      {"--headless --autoplay --showcase", "play the game, not a showcase"},
  };
  // Messages are matched as substrings, so a row may give only the part that matters. EXPECT lets
  // the later rows run after a failure, and the printed arguments tell which row failed.
  for (const Case& c : cases) {
    const ProgramRun r = RunProgram(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(AutoplayFlags, HelpNamesThem) {
  const ProgramRun r = RunProgram("--help");
  // Only the presence of the names is checked, so the help may be reworded or reordered.
  for (const char* flag : {"--autoplay", "--autoplay-style", "--levels", "--start-level"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

}  // namespace
