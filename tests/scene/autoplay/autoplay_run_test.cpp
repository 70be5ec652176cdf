// The bot playing the real program, headless: it wins a level only a player who reads the gates
// wins, its runs repeat themselves from the seed, and `--levels` says what happened in lines a
// script can read.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scene/level/TestContent.h"
#include "tests/support/ProgramRun.h"

namespace {

nlohmann::json Item(const char* type, float x, float z, nlohmann::json extra = nlohmann::json::object()) {
  nlohmann::json item = {{"type", type}, {"position", {x, 0, z}}, {"rotation", {0, 0, 0, 1}}};
  item.update(extra);
  return item;
}

// A short straight level won only by taking the right gate twice: the start's 10 power is step 0,
// each right gate lifts it a step, and the star hoop at 58 needs step 2 (a wrong gate costs power
// and the hoop is then missed, which loses the level). The gates draw their sides at random; cones
// and bad barbells stand where a runner drifting down the middle would meet them.
nlohmann::json GateLevel() {
  nlohmann::json level = TestContent::Level(72.0f);
  level["items"] = nlohmann::json::array({Item("Type_3", 0.0f, 10.0f), Item("Type_12", 1.5f, 13.0f),
                                          Item("Type_1", 0.0f, 24.0f, {{"params", {{"choice", "shoot_or_foul"}}}}),
                                          Item("Type_3", 0.0f, 33.0f), Item("Type_12", -1.5f, 36.0f),
                                          Item("Type_1", 0.0f, 46.0f, {{"params", {{"choice", "defend_or_rest"}}}}),
                                          Item("Type_11", 0.0f, 58.0f, {{"hoopLevel", "STAR"}})});
  return level;
}

nlohmann::json GatePools() {
  return {{"pools",
           {{{"type", "Type_1"}, {"prefab", "ChoiceGate"}, {"size", 2}},
            {{"type", "Type_3"}, {"prefab", "Cone"}, {"size", 2}},
            {{"type", "Type_5"}, {"prefab", "Ball"}, {"size", 4}},
            {{"type", "Type_11"}, {"prefab", "Hoop"}, {"size", 1}},
            {{"type", "Type_12"}, {"prefab", "BadBarbell"}, {"size", 2}}}}};
}

struct Played {
  ProgramRun run;
  std::vector<std::string> levelLines;
  std::string summary;
};

const std::regex kLevelLine(
    R"(^level (\d+) content (\d+) (won|lost) power (\d+) gold (\d+) time (\d+\.\d\d) s hash ([0-9a-f]{16})$)");
const std::regex kSummary(
    R"(^levels (\d+) won (\d+) lost (\d+) gold (\d+) simulated (\d+\.\d\d) s cpu (\d+\.\d{3}) s speed (\d+\.\d) x$)");

Played Play(const TestContent& content, const std::string& flags) {
  Played p;
  p.run = RunProgram("--headless --quiet --content " + content.path().string() + " " + flags);
  std::istringstream lines(p.run.output);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, kLevelLine)) p.levelLines.push_back(line);
    if (line.rfind("levels ", 0) == 0) p.summary = line;
  }
  return p;
}

class GateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    content.WritePools(GatePools());
    content.WriteLevels(6, GateLevel());
  }
  TestContent content;
};

// A level of a few seconds with a cone down the middle and one gate: enough for runs to differ
// by how they steer, short enough to play twice over in a sanitizer build on a busy machine.
nlohmann::json QuickLevel() {
  nlohmann::json level = TestContent::Level(36.0f);
  level["items"] = nlohmann::json::array(
      {Item("Type_3", 0.0f, 10.0f), Item("Type_1", 0.0f, 24.0f, {{"params", {{"choice", "shoot_or_foul"}}}})});
  return level;
}

class QuickFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    content.WritePools(GatePools());
    content.WriteLevels(6, QuickLevel());
  }
  TestContent content;
};

TEST_F(GateFixture, TheBotReadsTheGatesAndWins) {
  // Different seeds put the right gates on different sides.
  std::vector<std::future<Played>> runs;
  for (int seed : {1, 2, 3})
    runs.push_back(std::async(std::launch::async, [this, seed] {
      return Play(content, "--autoplay --levels 1 --seed " + std::to_string(seed));
    }));
  for (auto& f : runs) {
    const Played p = f.get();
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    ASSERT_EQ(p.levelLines.size(), 1u) << p.run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(p.levelLines[0], m, kLevelLine));
    EXPECT_EQ(m[3], "won") << p.levelLines[0];
    // Both gates taken right, the hoop dunked: power past step 2 at the finish, never a cone.
    EXPECT_GE(std::stoi(m[4]), 35) << p.levelLines[0];
  }
}

TEST_F(QuickFixture, LevelsPrintsALinePerLevelAndASummaryThatAddsUp) {
  const Played p = Play(content, "--autoplay --levels 2 --seed 4 --start-level 8");
  ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
  ASSERT_EQ(p.levelLines.size(), 2u) << p.run.output;
  std::smatch s;
  ASSERT_TRUE(std::regex_match(p.summary, s, kSummary)) << p.run.output;
  int won = 0, gold = 0;
  double seconds = 0.0;
  for (std::size_t i = 0; i < p.levelLines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(p.levelLines[i], m, kLevelLine));
    // From the level asked for on; past the six authored levels the game cycles from the sixth.
    EXPECT_EQ(std::stoi(m[1]), 8 + static_cast<int>(i)) << "levels in the order played";
    EXPECT_EQ(std::stoi(m[2]), 5);
    won += m[3] == "won" ? 1 : 0;
    gold += std::stoi(m[5]);
    seconds += std::stod(m[6]);
  }
  EXPECT_EQ(std::stoi(s[1]), 2);
  EXPECT_EQ(std::stoi(s[2]), won);
  EXPECT_EQ(std::stoi(s[3]), 2 - won);
  EXPECT_EQ(std::stoi(s[4]), gold);
  // The whole run's simulated time holds every level's, and the splash before the first.
  EXPECT_GT(std::stod(s[5]), seconds);
  const double cpu = std::stod(s[6]), speed = std::stod(s[7]);
  ASSERT_GT(cpu, 0.0);
  EXPECT_NEAR(speed, std::stod(s[5]) / cpu, 0.1 + speed * 0.01);
}

struct RepeatCase {
  const char* name;
  const char* style;
  friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class Repeat : public QuickFixture, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(Repeat, FourRunsOfOneSeedAtOnceAreAlikeAndAnotherSeedIsNot) {
  const std::string flags = std::string("--autoplay-style ") + GetParam().style + " --levels 1 --seed ";
  std::vector<std::future<Played>> runs;
  for (int i = 0; i < 4; ++i)
    runs.push_back(std::async(std::launch::async, [&] { return Play(content, flags + "11"); }));
  runs.push_back(std::async(std::launch::async, [&] { return Play(content, flags + "12"); }));
  std::vector<Played> done;
  for (auto& f : runs) done.push_back(f.get());
  for (const Played& p : done) {
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    ASSERT_EQ(p.levelLines.size(), 1u) << p.run.output;
  }
  for (int i = 1; i < 4; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)].levelLines, done[0].levelLines);
  // Another seed steers (and draws the gates) differently: the runner ends elsewhere.
  EXPECT_NE(done[4].levelLines, done[0].levelLines);
}

INSTANTIATE_TEST_SUITE_P(Bots, Repeat, ::testing::Values(RepeatCase{"Good", "good"}, RepeatCase{"Random", "random"}),
                         [](const ::testing::TestParamInfo<RepeatCase>& i) { return std::string(i.param.name); });

}  // namespace
