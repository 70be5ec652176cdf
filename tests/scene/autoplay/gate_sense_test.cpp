// The bot's reading of gates: labels of choice gates, and quiz questions against what it knows of
// the league. Each case is what a player would see on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/autoplay/GateSense.h"

namespace {

struct ChoiceCase {
  const char* name;
  const char* first;
  const char* second;
  GatePick want;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class ChoiceLabels : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceLabels, PickTheBetterLabel) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(GateSense::JudgeChoice(c.first, c.second), c.want);
  // The same gates the other way round give the other answer.
  const GatePick swapped = c.want == GatePick::First    ? GatePick::Second
                           : c.want == GatePick::Second ? GatePick::First
                                                        : GatePick::Unknown;
  EXPECT_EQ(GateSense::JudgeChoice(c.second, c.first), swapped);
}

INSTANTIATE_TEST_SUITE_P(Gates, ChoiceLabels,
                         ::testing::Values(ChoiceCase{"PlusOverMinus", "投篮 +1", "犯规 -3", GatePick::First},
                                           ChoiceCase{"LargerAmount", "+2", "+5", GatePick::Second},
                                           ChoiceCase{"FullWidthSigns", "加练 ＋3", "熬夜 －2", GatePick::First},
                                           ChoiceCase{"MinusSign",
                                                      "\xE2\x88\x92"
                                                      "4",
                                                      "0", GatePick::Second},
                                           ChoiceCase{"AmountOnOneSideOnly", "-3", "传球", GatePick::Second},
                                           // Words when there are no amounts: the red gate can be the right one.
                                           ChoiceCase{"DefendOverRest", "休息", "回防", GatePick::Second},
                                           ChoiceCase{"WaterOverSoda", "可乐", "清水", GatePick::Second},
                                           ChoiceCase{"PassOverHog", "传球", "独吞", GatePick::First},
                                           ChoiceCase{"IceOverParty", "开派对", "冰敷", GatePick::Second},
                                           ChoiceCase{"HundredShotsOverOne", "投一百个", "投一个", GatePick::First},
                                           ChoiceCase{"EnglishWords", "foul", "pass", GatePick::Second},
                                           // An amount outweighs the words around it.
                                           ChoiceCase{"AmountBeatsWords", "犯规 +2", "投篮 -1", GatePick::First},
                                           // Nothing to go by: blank labels, or two labels alike.
                                           ChoiceCase{"Blank", "", "", GatePick::Unknown},
                                           ChoiceCase{"SameAmounts", "+1", "+1", GatePick::Unknown},
                                           ChoiceCase{"UnknownWords", "左边", "右边", GatePick::Unknown},
                                           // A sign without digits is no amount.
                                           ChoiceCase{"SignWithoutDigits", "+", "-", GatePick::Unknown}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& i) { return std::string(i.param.name); });

TEST(ChoiceLabels, SignedAmountReadsEveryAmountInALabel) {
  int amount = 0;
  EXPECT_TRUE(GateSense::SignedAmount("+1 +2", amount));
  EXPECT_EQ(amount, 3);
  EXPECT_TRUE(GateSense::SignedAmount("x -12 y", amount));
  EXPECT_EQ(amount, -12);
  EXPECT_FALSE(GateSense::SignedAmount("33号", amount));  // no sign: a shirt number, not an amount
}

// --- Quiz gates -----------------------------------------------------------------------------------

std::shared_ptr<const BasketPlayerData> Player(const char* name, const char* colour, float height, float points,
                                               float worth, int dunks, int number) {
  auto p = std::make_shared<BasketPlayerData>();
  p->playerName = name;
  p->formColor = colour;
  p->playerHeight = height;
  p->playerPoint = points;
  p->playerWorth = worth;
  p->slamDunks = dunks;
  p->playerNumber = number;
  return p;
}

GateSense League() {
  // Tall Ann scores less and dunks more; short Bo is worth more and wears 7.
  return GateSense(
      {Player("Ann", "红色", 2.10f, 12.0f, 10.0f, 300, 23), Player("Bo", "蓝色", 1.85f, 25.0f, 40.0f, 50, 7),
       Player("Cy", "红色", 2.00f, 20.0f, 20.0f, 100, 11)},
      {{"谁更高？", QuestionType::Height},
       {"谁的扣篮更多？", QuestionType::Dunk},
       {"谁的身价更高？", QuestionType::Money},
       {"谁的场均得分更高？", QuestionType::Points},
       {"{player}穿什么颜色的球衣？", QuestionType::Color},
       {"谁穿{number}号球衣？", QuestionType::Number}});
}

struct QuizCase {
  const char* name;
  const char* question;
  const char* first;
  const char* second;
  GatePick want;
  friend void PrintTo(const QuizCase& c, std::ostream* os) { *os << c.name; }
};

class QuizAnswers : public ::testing::TestWithParam<QuizCase> {};

TEST_P(QuizAnswers, FromWhatAFanKnows) {
  const QuizCase& c = GetParam();
  EXPECT_EQ(League().JudgeQuiz(c.question, c.first, c.second), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, QuizAnswers,
    ::testing::Values(QuizCase{"Taller", "谁更高？", "Bo", "Ann", GatePick::Second},
                      QuizCase{"MoreDunks", "谁的扣篮更多？", "Ann", "Bo", GatePick::First},
                      QuizCase{"WorthMore", "谁的身价更高？", "Ann", "Bo", GatePick::Second},
                      QuizCase{"ScoresMore", "谁的场均得分更高？", "Bo", "Ann", GatePick::First},
                      // Colour questions name the player; the gates show shirt colours.
                      QuizCase{"ShirtColour", "Bo穿什么颜色的球衣？", "红色", "蓝色", GatePick::Second},
                      // Number questions name the number; the gates show names.
                      QuizCase{"ShirtNumber", "谁穿7号球衣？", "Ann", "Bo", GatePick::Second},
                      QuizCase{"NumberNobodyWears", "谁穿99号球衣？", "Ann", "Bo", GatePick::Unknown},
                      // Two players in the same colour cannot be told apart by it.
                      QuizCase{"ColourBothWear", "Ann穿什么颜色的球衣？", "红色", "红色", GatePick::Unknown},
                      QuizCase{"PlayerNotKnown", "谁更高？", "Ann", "Zed", GatePick::Unknown},
                      QuizCase{"QuestionNotUnderstood", "谁更快？", "Ann", "Bo", GatePick::Unknown},
                      QuizCase{"NoQuestionYet", "", "Ann", "Bo", GatePick::Unknown}),
    [](const ::testing::TestParamInfo<QuizCase>& i) { return std::string(i.param.name); });

}  // namespace
