// The trace sink: lines that are valid JSON whatever they carry, nothing lost at the buffer's
// edges, and what was buffered still on disk when the process dies of a crash signal.
#include "engine/core/Trace.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace {

using engine::Trace;
using nlohmann::json;

// Drops the newline of each line and returns a last line that lacks one too. A file that can't be
// opened gives an empty list, so a missing trace shows up as a wrong count, not an exception.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<json> Parsed(const std::filesystem::path& file) {
  std::vector<json> out;
  for (const std::string& line : Lines(file)) out.push_back(json::parse(line));  // throws on a bad line
  return out;
}

class TraceFile : public ::testing::Test {
 protected:
  // The trace is static state shared by all tests, so one that leaves early on a failed ASSERT
  // must not hand an open trace to the next. Several tests have closed it already, so Close has to
  // accept being called with nothing open. It runs before dir_ is destroyed.
  void TearDown() override { Trace::Close(); }
  std::filesystem::path File() const { return dir_.path() / "trace.jsonl"; }
  testsupport::TempDirectory dir_;
};

TEST(TraceEscaping, EveryTextBecomesTheJsonStringOfItsCharacters) {
  struct Case {
    const char* name;
    std::string raw;
    std::string decoded;  // what a JSON reader gives back
  };
  // Each byte that is not part of valid UTF-8 becomes its own U+FFFD (EF BF BD): C0 AF gives two,
  // the surrogate ED A0 80 three. Strings holding a zero byte are built with an explicit length,
  // because the plain constructor would stop at the zero. "a\xFF" and "b" are separate literals
  // because the hex escape would otherwise swallow the b.
  const Case cases[] = {
      {"plain", "YOU", "YOU"},
      {"quote and backslash", "a\"b\\c", "a\"b\\c"},
      {"line breaks and tab", "1\n2\r3\t4", "1\n2\r3\t4"},
      {"other control characters", std::string("\x01\x1f\x7f", 3), std::string("\x01\x1f\x7f", 3)},
      {"a zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"UTF-8 of the game's texts", "开始\n\n明星", "开始\n\n明星"},
      {"four-byte UTF-8", "\xF0\x9F\x8F\x80", "\xF0\x9F\x8F\x80"},
      {"a byte that starts nothing",
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"a lone continuation byte", "\x80", "\xEF\xBF\xBD"},
      {"an overlong form", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a sequence cut short", "\xE5\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string body;
    // AppendEscaped adds only the body; the surrounding quotes are the caller's, so the test adds
    // them before parsing.
    Trace::AppendEscaped(body, c.raw);
    json parsed;
    // The parser rejects raw control characters and malformed UTF-8, so getting through it already
    // shows the escaping is valid. The comparison below then shows that no character changed.
    ASSERT_NO_THROW(parsed = json::parse("\"" + body + "\"")) << c.name << ": " << body;
    EXPECT_EQ(parsed.get<std::string>(), c.decoded) << c.name;
  }
}

TEST_F(TraceFile, EachEventIsOneLineWithTheFrameTheClocksAndItsFields) {
  Trace::Open(File().string());
  ASSERT_TRUE(Trace::On());
  // The tiny excess on 0.2 must not reach the file: the line below is expected to read "t":0.2. In
  // the same way 0.1f has to print as 0.1, not as the longer double it widens to. NaN has no JSON
  // form and becomes null.
  Trace::SetClock(12, 0.2 + 1e-12, 0.1);
  Trace::Event("power")
      .Int("amount", -5)
      .Str("cause", "cone")
      .Num("scale", 0.1f)
      .Num("nan", std::numeric_limits<double>::quiet_NaN())
      .Bool("air", true);
  // The clock stays set until the next SetClock, so only events made after this call carry frame
  // 13.
  Trace::SetClock(13, 0.25, 0.125);
  Trace::Event("store").Str("key", "LeagueSelfName").Str("value", "\"Y\"\n");
  Trace::Close();
  EXPECT_FALSE(Trace::On());

  const std::vector<std::string> lines = Lines(File());
  ASSERT_EQ(lines.size(), 2u);
  // The fields in the order they were added, after the frame, the clocks and the name.
  EXPECT_EQ(lines[0],
            R"({"frame":12,"t":0.2,"gt":0.1,"event":"power","amount":-5,"cause":"cone","scale":0.1,"nan":null,)"
            R"("air":true})");
  // Parsed instead of compared as text, so the test doesn't fix which escapes are used. The count
  // of two lines above already shows that the newline inside the value didn't split the event.
  const json second = json::parse(lines[1]);
  EXPECT_EQ(second["frame"], 13);
  EXPECT_EQ(second["value"], "\"Y\"\n");
}

TEST_F(TraceFile, NothingIsWrittenWhileNoTraceIsOpen) {
  Trace::Open(File().string());
  // An event without fields still makes a line, and it is the one line counted at the end.
  Trace::Event("before");
  Trace::Close();
  Trace::Event("after").Int("n", 1);
  EXPECT_EQ(Lines(File()).size(), 1u);
}

TEST_F(TraceFile, LinesPastTheBufferAndLargerThanItArriveWholeAndInOrder) {
  Trace::Open(File().string());
  // Enough lines to fill the buffer several times, then one larger than the whole buffer, then more.
  const int before = static_cast<int>(3 * Trace::kBufferBytes / 60);
  for (int i = 0; i < before; ++i) Trace::Event("n").Int("i", i);
  // The text alone is 100 bytes over the buffer, before the frame, clocks and name are added, so
  // this line can't fit whatever is flushed first.
  const std::string huge(Trace::kBufferBytes + 100, 'x');
  Trace::Event("huge").Str("text", huge);
  // The huge line takes index `before`, so numbering goes on at before + 1 and each "i" equals its
  // line's index. That lets the loop below detect a lost, doubled or swapped line.
  for (int i = 0; i < 10; ++i) Trace::Event("n").Int("i", before + 1 + i);
  Trace::Close();

  const std::vector<json> lines = Parsed(File());
  // The `before` small lines, the huge one and the last ten.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(before + 11));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<int>(i) == before) {
      EXPECT_EQ(lines[i]["text"].get<std::string>().size(), huge.size());
    } else {
      EXPECT_EQ(lines[i]["i"], static_cast<int>(i)) << "line " << i;
    }
  }
}

TEST_F(TraceFile, WhatIsBufferedReachesTheFileWhenTheProcessDiesOfACrashSignal) {
  struct Case {
    const char* name;
    void (*crash)();
  };
  const Case cases[] = {
      {"abort", [] { std::abort(); }},
      {"segmentation fault", [] { ::raise(SIGSEGV); }},
      {"floating-point trap", [] { ::raise(SIGFPE); }},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = dir_.path() / (std::string(c.name) + ".jsonl");
    // The crash happens in a child so the test process survives to read the file. The trace is
    // opened after the fork and belongs to the child alone.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Trace::Open(file.string());
      for (int i = 0; i < 20; ++i) Trace::Event("before-crash").Int("i", i);
      // Close is never called here, so lines still in the buffer can reach the file only through
      // what the crash itself sets off.
      c.crash();
      ::_exit(0);  // not reached when the signal ends the process
    }
    int status = 0;
    // The file may be read only once the child has ended; before that its last lines could still
    // be on their way.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Killed by the signal, or ended with a failure by a sanitizer's handler that took it over.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
    // Parsing throws on a line cut in half, so this checks for torn output as well as for missing
    // lines.
    const std::vector<json> lines = Parsed(file);
    ASSERT_EQ(lines.size(), 20u) << c.name;
    EXPECT_EQ(lines.back()["i"], 19) << c.name;
  }
}

TEST_F(TraceFile, APathThatCannotBeWrittenIsRefusedNamingIt) {
  const std::string dir = dir_.path().string();
  // Two ways to fail: the path is a directory itself, or its parent directory doesn't exist.
  for (const std::string& path : {dir, dir + "/missing/trace.jsonl"}) {
    try {
      Trace::Open(path);
      ADD_FAILURE() << path << " was opened";
    } catch (const engine::TraceError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // A refused Open must leave the trace off, or later events would go to a file that was never
    // opened.
    EXPECT_FALSE(Trace::On());
  }
}

}  // namespace
