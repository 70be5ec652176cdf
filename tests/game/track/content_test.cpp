// The quiz content and the level-record parameters of track objects: the shipped content loads
// clean, and every kind of bad entry is named by file and entry instead of crashing a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/CPIGateController.h"
#include "game/track/CollectableController.h"
#include "game/track/CollectableHolderController.h"
#include "game/track/GateCollisionController.h"
#include "game/track/GateController.h"
#include "game/track/HoopController.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/track/QuizContent.h"
#include "scene/track/TrackParameters.h"
#include "tests/game/track/TrackWorld.h"
#include "tests/support/TempDirectory.h"

using nlohmann::json;
using tracktest::TrackWorld;

namespace {

// Loaded on first use and then shared by the tests here, which get it as const. Tests that need
// broken content load their own copy through QuizFolder.
const QuizContent& Shipped() {
  static const QuizContent quiz = QuizContent::Load((std::string(COURTDASH_SOURCE_DIR) + "/content/quiz"));
  return quiz;
}

TEST(QuizContent, TheShippedContentLoadsWithoutAProblem) {
  const QuizContent& q = Shipped();
  for (const auto& p : q.problems) ADD_FAILURE() << p;
  EXPECT_GE(q.players.size(), 12u);
  for (int t = 0; t < kQuestionTypeCount; ++t)
    EXPECT_FALSE(q.QuestionsOf(static_cast<QuestionType>(t)).empty()) << QuestionTypeName(static_cast<QuestionType>(t));
  // A question type needs both a text, checked above, and at least one quiz that uses it. Without
  // the second check a type could have wording and still not occur in any quiz.
  for (int t = 0; t < kQuestionTypeCount; ++t) {
    bool used = false;
    for (const auto& quiz : q.quizzes) used |= quiz.questionType == static_cast<QuestionType>(t);
    EXPECT_TRUE(used) << "no quiz asks about " << QuestionTypeName(static_cast<QuestionType>(t));
  }
  EXPECT_FALSE(q.choices.empty());
}

TEST(QuizContent, QuestionsNameTheRightAnswerWhereTheyMust) {
  const QuizContent& q = Shipped();
  for (const auto& quiz : q.quizzes) {
    EXPECT_EQ(quiz.question.find('{'), std::string::npos)
        << quiz.id << ": a placeholder left in \"" << quiz.question << "\"";
    // The sign of the amounts tells which side is right: with green 0 and red -5 the green player
    // is the answer, with green -5 and red 0 the red one. Zero counts as right, hence >= and not
    // >.
    const auto& right = quiz.greenAmount >= 0 ? quiz.greenPlayer : quiz.redPlayer;
    if (quiz.questionType == QuestionType::Color) {
      EXPECT_NE(quiz.question.find(right->playerName), std::string::npos) << quiz.id;
    }
    if (quiz.questionType == QuestionType::Number) {
      EXPECT_NE(quiz.question.find(std::to_string(right->playerNumber)), std::string::npos) << quiz.id;
    }
  }
}

// A quiz folder written from four texts, with the shipped files where a case leaves one out.
class QuizFolder {
 public:
  // The map's keys are file names. A file that is not in the map is copied from the shipped
  // content, so Load gets a full set of four and a case needs to spell out just the files it
  // spoils. A key that is not one of the four names has no effect.
  explicit QuizFolder(const std::map<std::string, std::string>& files) {
    for (const char* name : {"players.json", "questions.json", "quizzes.json", "choices.json"}) {
      auto it = files.find(name);
      if (it != files.end()) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads the folder.
        std::ofstream(dir_.path() / name) << it->second;
      } else {
        std::filesystem::copy_file(std::filesystem::path((std::string(COURTDASH_SOURCE_DIR) + "/content/quiz")) / name,
                                   dir_.path() / name);
      }
    }
  }
  std::string path() const { return dir_.path().string(); }

 private:
  testsupport::TempDirectory dir_;
};

// The figures are chosen so that each comparison comes out differently: Tall One leads on height
// (2.1 to 1.9) and dunks (100 to 50), trails on points (20 to 25), and ties on worth (10 each).
// The quiz cases below depend on these relations, so change a number only together with them.
const char* kTwoPlayers = R"({"players": [
  {"playerName": "Tall One", "formColor": "红色", "look": "#FF0000", "playerHeight": 2.1, "playerPoint": 20, "playerWorth": 10, "slamDunks": 100, "playerNumber": 1},
  {"playerName": "Short One", "formColor": "蓝色", "look": "#0000FF", "playerHeight": 1.9, "playerPoint": 25, "playerWorth": 10, "slamDunks": 50, "playerNumber": 2}]})";

std::string Quiz(const std::string& body) { return R"({"quizzes": [)" + body + "]}"; }

struct BadCase {
  const char* name;
  std::map<std::string, std::string> files;
  const char* expected;  // a regular expression the problem must match
  // GoogleTest finds this function by the argument's type and uses it to print the parameter, so a
  // failing case shows its name instead of the raw bytes of the struct.
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadQuizContent : public ::testing::TestWithParam<BadCase> {};

// One bad file can cause further problems elsewhere, for example when new players no longer
// include those the shipped quizzes name. The test therefore looks for one matching problem among
// however many there are and does not compare the whole list.
TEST_P(BadQuizContent, IsReportedByFileAndEntryAndLeftOut) {
  const BadCase& c = GetParam();
  QuizFolder folder(c.files);
  QuizContent q;
  // Declared before the macro because ASSERT_NO_THROW puts its statement in a block of its own,
  // and q is needed after it. Load has to report bad content through problems, so an exception
  // here ends the test.
  ASSERT_NO_THROW(q = QuizContent::Load(folder.path()));
  std::string all;
  bool found = false;
  for (const auto& p : q.problems) {
    all += p + "\n";
    // The search may match anywhere in the text. Patterns that begin with ^ also demand that the
    // problem starts with the file's name, and brackets are escaped because they are literal in
    // the messages.
    found |= std::regex_search(p, std::regex(c.expected));
  }
  EXPECT_TRUE(found) << "wanted /" << c.expected << "/, got:\n" << all;
}

// In RightAnswerIsTheShorter green has amount 0 and is Short One, 1.9 against 2.1, so the side
// marked right has the lower value. PlayersTie asks about Money, where both players are worth 10.
// TypeWithoutQuestion supplies a Height question alone and looks for the complaint about Dunk.
// QuestionIndexTooHigh keeps the shipped questions.json, so its expected text relies on that file
// holding two Height questions and must change with it. The lambda makes the case name part of the
// test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, BadQuizContent,
    ::testing::Values(
        BadCase{"NotJson", {{"players.json", "{\"players\": [ {"}}, "^players\\.json: not valid JSON"},
        BadCase{"NoArray", {{"choices.json", "{\"choice\": []}"}}, "^choices\\.json: needs an array \"choices\""},
        BadCase{"MissingKey",
                {{"players.json", R"({"players": [{"playerName": "A", "formColor": "红色", "look": "#FF0000"}]})"}},
                "^players\\.json: players\\[0\\] \\(\"A\"\\): playerHeight must be a number"},
        BadCase{
            "HeightOutOfRange",
            {{"players.json",
              R"({"players": [{"playerName": "A", "formColor": "红色", "look": "#FF0000", "playerHeight": 21, "playerPoint": 1, "playerWorth": 1, "slamDunks": 1, "playerNumber": 1}]})"}},
            "players\\[0\\] \\(\"A\"\\): playerHeight must be a number from 1.5 to 2.5"},
        BadCase{
            "BadLook",
            {{"players.json",
              R"({"players": [{"playerName": "A", "formColor": "红色", "look": "red", "playerHeight": 2, "playerPoint": 1, "playerWorth": 1, "slamDunks": 1, "playerNumber": 1}]})"}},
            "players\\[0\\] \\(\"A\"\\): look must be a colour written #RRGGBB"},
        BadCase{
            "DuplicateName",
            {{"players.json",
              R"({"players": [{"playerName": "A", "formColor": "红色", "look": "#FF0000", "playerHeight": 2, "playerPoint": 1, "playerWorth": 1, "slamDunks": 1, "playerNumber": 1},
                                                 {"playerName": "A", "formColor": "蓝色", "look": "#0000FF", "playerHeight": 2, "playerPoint": 1, "playerWorth": 1, "slamDunks": 1, "playerNumber": 2}]})"}},
            "players\\[1\\] \\(\"A\"\\): a second player with this name"},
        BadCase{"UnknownQuestionType",
                {{"questions.json", R"({"questions": [{"questionType": "Speed", "question": "谁更快？"}]})"}},
                "questions\\.json: questions\\[0\\]: questionType \"Speed\" is none of"},
        BadCase{"TypeWithoutQuestion",
                {{"questions.json", R"({"questions": [{"questionType": "Height", "question": "谁更高？"}]})"}},
                "^questions\\.json: no question for Dunk"},
        BadCase{
            "QuizNamesAnUnknownPlayer",
            {{"players.json", kTwoPlayers},
             {"quizzes.json",
              Quiz(
                  R"({"id": "q", "questionType": "Height", "greenPlayer": "Tall One", "redPlayer": "Nobody", "greenAmount": 0, "redAmount": -5})")}},
            "quizzes\\.json: quizzes\\[0\\] \\(\"q\"\\): no player \"Nobody\""},
        BadCase{
            "RightAnswerIsTheShorter",
            {{"players.json", kTwoPlayers},
             {"quizzes.json",
              Quiz(
                  R"({"id": "q", "questionType": "Height", "greenPlayer": "Short One", "redPlayer": "Tall One", "greenAmount": 0, "redAmount": -5})")}},
            "quizzes\\[0\\] \\(\"q\"\\): the right answer \\(\"Short One\"\\) has the lower Height"},
        BadCase{
            "PlayersTie",
            {{"players.json", kTwoPlayers},
             {"quizzes.json",
              Quiz(
                  R"({"id": "q", "questionType": "Money", "greenPlayer": "Short One", "redPlayer": "Tall One", "greenAmount": 0, "redAmount": -5})")}},
            "quizzes\\[0\\] \\(\"q\"\\): the two players tie on Money"},
        BadCase{
            "NoWrongAnswer",
            {{"players.json", kTwoPlayers},
             {"quizzes.json",
              Quiz(
                  R"({"id": "q", "questionType": "Height", "greenPlayer": "Tall One", "redPlayer": "Short One", "greenAmount": 0, "redAmount": 0})")}},
            "exactly one of greenAmount and redAmount must be negative"},
        BadCase{
            "QuestionIndexTooHigh",
            {{"players.json", kTwoPlayers},
             {"quizzes.json",
              Quiz(
                  R"({"id": "q", "questionType": "Height", "question": 9, "greenPlayer": "Tall One", "redPlayer": "Short One", "greenAmount": 0, "redAmount": -5})")}},
            "question 9 is not among the 2 Height questions"},
        BadCase{
            "ChoiceWithoutBadSide",
            {{"choices.json",
              R"({"choices": [{"id": "c", "question": "?", "greenGateName": "a", "redGateName": "b", "badGate": "blue"}]})"}},
            "choices\\.json: choices\\[0\\] \\(\"c\"\\): badGate must be \"green\" or \"red\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the fixture's name because the table's cases run under the suite name
// Table/BadQuizContent.
TEST(BadQuizContent, AMissingFileIsNamed) {
  testsupport::TempDirectory empty;
  const QuizContent q = QuizContent::Load(empty.path().string());
  // One problem for each of the four files and no more: an unreadable questions.json, say, must
  // not also bring a complaint for each question type that has no text. The check on problems[0]
  // fixes players.json as the first one reported.
  ASSERT_EQ(q.problems.size(), 4u);
  EXPECT_NE(q.problems[0].find("players.json: cannot be read"), std::string::npos) << q.problems[0];
  EXPECT_TRUE(q.players.empty());
}

TEST(BadQuizContent, AGoodEntryBesideABadOneIsKept) {
  QuizFolder folder(std::map<std::string, std::string>{{"players.json", R"({"players": [{"playerName": "Bad"},
      {"playerName": "Good", "formColor": "红色", "look": "#FF0000", "playerHeight": 2, "playerPoint": 1, "playerWorth": 1, "slamDunks": 1, "playerNumber": 1}]})"}});
  const QuizContent q = QuizContent::Load(folder.path());
  // The bad entry takes no slot in players, so the good one, second in the file, is found at index
  // 0. Indexes in problem texts count the entries of the file, as players[1] does in the
  // DuplicateName case, and can differ from indexes in q.players.
  ASSERT_EQ(q.players.size(), 1u);
  EXPECT_EQ(q.players[0]->playerName, "Good");
}

// params holds JSON text that the test parses. The text null stands for a record that has no
// parameters at all, which is a different input from an empty object.
struct ParamCase {
  const char* name;
  const char* prefab;
  const char* params;
  const char* expected;  // "" when the parameters are fine
  friend void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }
};

class RecordParameters : public ::testing::TestWithParam<ParamCase> {};

TEST_P(RecordParameters, AreCheckedWithTheRecordsPlace) {
  const ParamCase& c = GetParam();
  const auto problems =
      CheckTrackParameters("levels/level_02.json: items[4]", c.prefab, json::parse(c.params), Shipped());
  // For a good case each reported problem is a failure of its own, so the output lists them all.
  // The return keeps such a case away from the assertion below, which demands at least one
  // problem.
  if (std::string(c.expected).empty()) {
    for (const auto& p : problems) ADD_FAILURE() << p;
    return;
  }
  ASSERT_FALSE(problems.empty());
  bool found = false;
  for (const auto& p : problems) {
    // Searching backwards from position 0 can match only at position 0, so this is a test for a
    // prefix. It applies to each problem, not just the expected one: whoever reads any of them
    // must learn which record it came from.
    EXPECT_EQ(p.rfind("levels/level_02.json: items[4]: ", 0), 0u) << p;
    found |= std::regex_search(p, std::regex(c.expected));
  }
  EXPECT_TRUE(found) << problems[0];
}

// The pairs of rows mark the borders: BAD is accepted and bad is not, so case matters; a hoop
// level may be a name or a number, with 4 accepted and 5 refused. A QuizGate must have its quiz,
// whether the parameters are null or an empty object, while a Cone does without. The accepted ids
// dunk_2 and pass_or_hog are looked up in the shipped content, so renaming them there breaks these
// rows.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordParameters,
    ::testing::Values(
        ParamCase{"BallType", "Ball", R"({"collectableType": "BAD"})", ""},
        ParamCase{"BallTypeMisspelt", "Ball", R"({"collectableType": "bad"})", "collectableType must be"},
        ParamCase{"HoopLevelByName", "Hoop", R"({"hoopLevel": "SUPERSTAR"})", ""},
        ParamCase{"HoopLevelByNumber", "Hoop", R"({"hoopLevel": 4})", ""},
        ParamCase{"HoopLevelTooHigh", "Hoop", R"({"hoopLevel": 5})", "hoopLevel must be"},
        ParamCase{"KeyOfAnotherObject", "Cone", R"({"hoopLevel": 1})", "\"Cone\" takes no parameters"},
        ParamCase{"MisspeltKey", "QuizGate", R"({"quizz": "height_1"})", "\"quizz\" is no parameter of"},
        ParamCase{"UnknownQuiz", "QuizGate", R"({"quiz": "height_99"})", "quiz \"height_99\" is not in"},
        ParamCase{"KnownQuiz", "QuizGate", R"({"quiz": "dunk_2"})", ""},
        ParamCase{"ChoiceById", "ChoiceGate", R"({"choice": "pass_or_hog"})", ""},
        ParamCase{"ChoiceByIdAndTexts", "ChoiceGate", R"({"choice": "pass_or_hog", "question": "?"})",
                  "either \"choice\" or its own texts"},
        ParamCase{"ChoiceTexts", "ChoiceGate",
                  R"({"question": "?", "greenGateName": "a", "redGateName": "b", "badGate": "green"})", ""},
        ParamCase{"NotAnObject", "Hoop", R"([1, 2])", "parameters must be an object"},
        ParamCase{"FlagNotBool", "SlidingDefender", R"({"isLeft": "yes"})", "isLeft must be true or false"},
        ParamCase{"QuizGateWithoutQuiz", "QuizGate", "null", "\"QuizGate\" needs \"quiz\""},
        ParamCase{"QuizGateWithEmptyParameters", "QuizGate", "{}", "needs \"quiz\""},
        ParamCase{"OtherObjectsNeedNone", "Cone", "null", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame runs and no level start is called between applying and checking. The values must
// therefore stand in the component's fields as soon as ApplyTrackParameters returns, ready for
// whatever OnLevelInit later makes of them.
TEST(RecordParameters, AreWrittenIntoTheComponentsBeforeTheLevelStarts) {
  TrackWorld t;
  engine::GameObject* hoop = t.Build("Hoop");
  ApplyTrackParameters("here", *hoop, json{{"hoopLevel", "STAR"}}, Shipped());
  EXPECT_EQ(hoop->GetComponent<HoopController>()->currentRivalLevel, HoopLevel::STAR);

  engine::GameObject* row = t.Build("BallRow");
  ApplyTrackParameters("here", *row, json{{"collectableType", "BAD"}}, Shipped());
  EXPECT_EQ(row->GetComponent<CollectableHolderController>()->collectablesType, CollectableType::BAD);

  engine::GameObject* quiz = t.Build("QuizGate");
  ApplyTrackParameters("here", *quiz, json{{"quiz", "dunk_2"}}, Shipped());
  auto* q = quiz->GetComponent<GateController>();
  // The expected values are read from the same shipped entry instead of being written out, so
  // editing the quiz's texts or amounts does not break the test. The id itself must stay, since
  // the result of the lookup is dereferenced without a check.
  const QuizEntry& entry = *Shipped().FindQuiz("dunk_2");
  EXPECT_EQ(q->question, entry.question);
  EXPECT_EQ(q->greenPlayer, entry.greenPlayer);
  EXPECT_EQ(q->greenGate->powerAmount, entry.greenAmount);
  EXPECT_EQ(q->redGate->powerAmount, entry.redAmount);

  engine::GameObject* choice = t.Build("ChoiceGate");
  ApplyTrackParameters("here", *choice, json{{"choice", "defend_or_rest"}}, Shipped());
  auto* c = choice->GetComponent<CPIGateController>();
  // Unlike the quiz above, this label is written out, so it has to follow the shipped
  // defend_or_rest entry if that is reworded.
  EXPECT_EQ(c->greenGateName, "休息");
  EXPECT_TRUE(c->greenGate->isBad) << "this choice marks the green gate bad";
  EXPECT_FALSE(c->redGate->isBad);
}

TEST(RecordParameters, BadOnesThrowWithTheirPlaceAndChangeNothing) {
  TrackWorld t;
  engine::GameObject* hoop = t.Build("Hoop");
  // CheckTrackParameters returns its findings as a list, but applying them throws. Reaching
  // ADD_FAILURE means that nothing was thrown, and an exception not derived from
  // std::runtime_error passes the handler and fails the test too.
  try {
    ApplyTrackParameters("levels/level_01.json: items[2]", *hoop, json{{"hoopLevel", "MVP"}}, Shipped());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("levels/level_01.json: items[2]: hoopLevel", 0), 0u) << e.what();
  }
  // ROOKIE is the level the hoop is expected to have kept from its prefab, so a refused value must
  // not have been written halfway.
  EXPECT_EQ(hoop->GetComponent<HoopController>()->currentRivalLevel, HoopLevel::ROOKIE);
}

TEST(TrackPrefabs, EveryNameBuildsItsObjectWithItsComponent) {
  TrackWorld t;
  // Each prefab name is paired with a test of what came out. Objects with a controller of their
  // own are recognised by that component, the cones and defenders by the LevelItem they have in
  // common, and the remaining ones by their child objects, so renaming the child Items or KeySelf
  // breaks a row here.
  const std::vector<std::pair<std::string, std::function<bool(engine::GameObject&)>>> table = {
      {"ChoiceGate", [](engine::GameObject& g) { return g.GetComponent<CPIGateController>() != nullptr; }},
      {"QuizGate", [](engine::GameObject& g) { return g.GetComponent<GateController>() != nullptr; }},
      {"Hoop", [](engine::GameObject& g) { return g.GetComponent<HoopController>() != nullptr; }},
      {"Ball", [](engine::GameObject& g) { return g.GetComponent<CollectableController>() != nullptr; }},
      {"BallRow", [](engine::GameObject& g) { return g.GetComponent<CollectableHolderController>() != nullptr; }},
      {"Barbell", [](engine::GameObject& g) { return g.transform().childCount() >= 3; }},
      {"BadBarbell", [](engine::GameObject& g) { return g.transform().childCount() >= 3; }},
      {"Cone", [](engine::GameObject& g) { return g.GetComponent<LevelItem>() != nullptr; }},
      {"Defender", [](engine::GameObject& g) { return g.GetComponent<LevelItem>() != nullptr; }},
      {"MovingDefender", [](engine::GameObject& g) { return g.GetComponent<LevelItem>() != nullptr; }},
      {"SlidingDefender", [](engine::GameObject& g) { return g.GetComponent<LevelItem>() != nullptr; }},
      {"JumpPad", [](engine::GameObject& g) { return g.transform().Find("Items") != nullptr; }},
      {"VideoStack", [](engine::GameObject& g) { return g.transform().childCount() > 0; }},
      {"Key", [](engine::GameObject& g) { return g.transform().Find("KeySelf") != nullptr; }},
  };
  for (const auto& [name, has] : table) {
    // The two assertions end the whole test at the first name that is missing or builds nothing,
    // because the checks after them dereference the object. The expectations that follow let the
    // loop go on to the other names.
    ASSERT_TRUE(t.prefabs->Has(name)) << name;
    engine::GameObject* g = t.Build(name);
    ASSERT_NE(g, nullptr) << name;
    EXPECT_TRUE(has(*g)) << name;
    EXPECT_TRUE(g->activeSelf()) << name;
  }
  // All the objects built above stand in the same world at this point, so these frames also run
  // them side by side.
  t.Frames(3);  // and they live through a few frames
}

}  // namespace

namespace {

struct PoolCase {
  ItemType type;
  const char* prefab;
  const char* expected;  // "" when the pool is fine
  friend void PrintTo(const PoolCase& c, std::ostream* os) { *os << ItemTypeName(c.type) << " " << c.prefab; }
};

class PoolPrefabs : public ::testing::TestWithParam<PoolCase> {};

// This check concerns a pool's type and its prefab and takes no record parameters. A mismatched
// pair must give exactly one problem, so that one mistake is not reported twice from two
// directions.
TEST_P(PoolPrefabs, RecordParametersReachTheObjectsTheyAreFor) {
  const PoolCase& c = GetParam();
  const auto problems = CheckTrackPool("levels/pools.json: pools[3]", c.type, c.prefab);
  if (std::string(c.expected).empty()) {
    for (const auto& p : problems) ADD_FAILURE() << p;
    return;
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("levels/pools.json: pools[3]: ", 0), 0u) << problems[0];
  // The expected text is searched for as it stands, not as a regular expression as in the tables
  // above, so nothing in it needs escaping.
  EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
}

// The rule is tested from both ends: a Type_5 pool must give a Ball and a Type_11 pool a Hoop, and
// a Hoop in turn must not come from another pool, as the Type_2 row shows. Type_3 with a Cone is a
// pair without such a tie. There is no name generator, so cases are numbered by position, and a
// row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, PoolPrefabs,
                         ::testing::Values(PoolCase{ItemType::Type_5, "Ball", ""},
                                           PoolCase{ItemType::Type_11, "Hoop", ""},
                                           PoolCase{ItemType::Type_3, "Cone", ""},
                                           PoolCase{ItemType::Type_5, "BallRow", "is no \"Ball\""},
                                           PoolCase{ItemType::Type_11, "JumpPad", "is no \"Hoop\""},
                                           PoolCase{ItemType::Type_2, "Hoop", "must come from the Type_11 pool"}));

}  // namespace
