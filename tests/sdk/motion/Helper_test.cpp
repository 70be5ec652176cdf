/*
 * Checks the stateless conversions and formatting of Helper, then two calls that depend on a live
 * scene. Number, case and screen rules run as value-parameterised suites, so a new rule is usually
 * one more row in a table. The screen cases write to a global screen size that their fixture puts
 * back, while the event and tween cases build a PlayWorld of their own and step it by hand.
 * Expected texts are exact, including truncated digits and kept trailing zeros, because the output
 * format itself is what is being pinned.
 */
#include "sdk/motion/Helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <chrono>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/data/ParseError.h"
#include "sdk/motion/KiteTween.h"
#include "tests/sdk/motion/PlayWorld.h"

using KiteSDK::Helper;

namespace {

// One row of the table: the amount and the exact text expected for it. PrintTo makes a failing
// case show the amount instead of the raw bytes of the struct.
struct NumCase {
  std::int64_t gold;
  const char* text;
  friend void PrintTo(const NumCase& c, std::ostream* os) { *os << c.gold; }
};

class HelperNumSimplification : public testing::TestWithParam<NumCase> {};

TEST_P(HelperNumSimplification, WritesTheCompactText) {
  EXPECT_EQ(Helper::NumSimplification(GetParam().gold), GetParam().text);
}

// At most three digits are kept and the rest is cut, not rounded: 9999 gives 9.99k and 12345 gives
// 12.3k. A fraction that cuts to zeros disappears, so 10050 (10.05) becomes 10k, yet 1200 keeps
// its zero as 1.20k. Negative amounts and amounts from 1000000000 up are written in full. As a
// float, 99999999 is 100000000, hence 100M, and 999999999 becomes 1000000000, hence 1000M,
// although the integer is still below the limit for plain text.
INSTANTIATE_TEST_SUITE_P(Helper, HelperNumSimplification,
                         testing::Values(NumCase{999, "999"}, NumCase{1000, "1k"}, NumCase{1050, "1.05k"},
                                         NumCase{1234, "1.23k"}, NumCase{1200, "1.20k"}, NumCase{9999, "9.99k"},
                                         NumCase{10050, "10k"}, NumCase{12345, "12.3k"}, NumCase{99999, "99.9k"},
                                         NumCase{100000, "100k"}, NumCase{999999, "999k"}, NumCase{1005000, "1M"},
                                         NumCase{1234567, "1.23M"}, NumCase{12345678, "12.3M"},
                                         NumCase{123456789, "123M"}, NumCase{-5000, "-5000"}, NumCase{0, "0"},
                                         NumCase{1000000000, "1000000000"},
                                         // Single precision is part of the result: these round up when made floats.
                                         NumCase{99999999, "100M"}, NumCase{999999999, "1000M"}));

// Conversion depends on the static type of the argument: numbers give 0 instead of their value,
// without an error. Text may have spaces around it and one leading sign, and 2147483647 is the
// largest value accepted.
TEST(HelperToInt, BoolsAndTextsConvertEverythingElseIsZero) {
  EXPECT_EQ(Helper::ToInt(5), 0) << "an int is not converted";
  EXPECT_EQ(Helper::ToInt(5.0f), 0);
  EXPECT_EQ(Helper::ToInt("5"), 5);
  EXPECT_EQ(Helper::ToInt(std::string("-42")), -42);
  EXPECT_EQ(Helper::ToInt(std::string_view(" 7 ")), 7);
  EXPECT_EQ(Helper::ToInt("+3"), 3);
  EXPECT_EQ(Helper::ToInt(true), 1);
  EXPECT_EQ(Helper::ToInt(false), 0);
  EXPECT_EQ(Helper::ToInt("2147483647"), 2147483647);
}

// A std::any follows the same rules as the value inside it, so an int in it still gives 0 from
// ToInt while ToBool accepts the int 1. An empty std::any gives 0 and does not throw.
TEST(HelperToIntToBool, TypeErasedValuesConvertByWhatTheyHold) {
  EXPECT_EQ(Helper::ToInt(std::any(true)), 1);
  EXPECT_EQ(Helper::ToInt(std::any(std::string("12"))), 12);
  EXPECT_EQ(Helper::ToInt(std::any(12)), 0);
  EXPECT_EQ(Helper::ToInt(std::any()), 0);
  EXPECT_TRUE(Helper::ToBool(std::any(1)));
  EXPECT_FALSE(Helper::ToBool(std::any(2)));
  EXPECT_TRUE(Helper::ToBool(std::any(std::string("tRuE"))));
  EXPECT_FALSE(Helper::ToBool(std::any(true)));
}

// Malformed text is an error, unlike an unsupported type, which quietly gives 0. The last entry is
// one above the 32-bit maximum, so overflow throws too and does not wrap or clamp.
TEST(HelperToInt, TextThatIsNotADecimalIntegerThrows) {
  for (const char* bad : {"", "abc", "1.5", "5x", "+-1", "--1", " ", "2147483648"})
    EXPECT_THROW(Helper::ToInt(bad), KiteSDK::ParseError) << "'" << bad << "'";
}

// ToBool never throws on the texts tried here; whatever is not a match is false. Letter case is
// ignored but spaces are not, so "true " fails even though ToInt accepts " 7 ".
TEST(HelperToBool, OnlyTheIntOneAndTheTextTrue) {
  EXPECT_TRUE(Helper::ToBool(1));
  EXPECT_FALSE(Helper::ToBool(2));
  EXPECT_FALSE(Helper::ToBool(0));
  EXPECT_TRUE(Helper::ToBool("TRUE"));
  EXPECT_TRUE(Helper::ToBool(std::string("True")));
  EXPECT_FALSE(Helper::ToBool("1"));
  EXPECT_FALSE(Helper::ToBool("true "));
  EXPECT_FALSE(Helper::ToBool(true)) << "a bool is not converted";
  EXPECT_FALSE(Helper::ToBool(1L)) << "only a 32-bit int counts";
}

struct ScreenCase {
  int width, height;
  bool ipad, iphone8, iphoneX;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class HelperScreenShape : public testing::TestWithParam<ScreenCase> {
 protected:
  // The screen size is global and outlives a test, so the portrait default is put back for
  // whatever runs next in the same process.
  void TearDown() override { engine::Screen::Set(1080, 1920); }
};

TEST_P(HelperScreenShape, ClassifiesByHeightOverWidth) {
  const ScreenCase& c = GetParam();
  engine::Screen::Set(c.width, c.height);
  EXPECT_EQ(Helper::isIpad(), c.ipad);
  EXPECT_EQ(Helper::isIphone8_iphone5(), c.iphone8);
  EXPECT_EQ(Helper::isIphoneX(), c.iphoneX);
}

// The rows probe the borders of height / width: 2048 / 1536 = 1.33 is the iPad shape, 1.35 matches
// none of the three, 1.36 is already the iPhone 8 shape, and exactly 2 counts as iPhone X. No row
// sets two flags, so the shapes do not overlap at these sizes.
INSTANTIATE_TEST_SUITE_P(Helper, HelperScreenShape,
                         testing::Values(ScreenCase{1080, 1920, false, true, false},
                                         ScreenCase{1125, 2436, false, false, true},
                                         ScreenCase{1536, 2048, true, false, false},
                                         ScreenCase{1000, 1350, false, false, false},  // 1.35: none
                                         ScreenCase{1000, 2000, false, false, true},   // exactly 2
                                         ScreenCase{1000, 1360, false, true, false}));

// A hyphen or a space starts a new word and an apostrophe does not. Letters after the first are
// lowered, and separators are copied unchanged, including the double space.
TEST(HelperCase, TitleAndUpperCaseWithFixedRules) {
  EXPECT_EQ(Helper::ToPascalCase("hELLO wORLD"), "Hello World");
  EXPECT_EQ(Helper::ToPascalCase("court-dash  pro"), "Court-Dash  Pro");
  EXPECT_EQ(Helper::ToPascalCase("don't stop"), "Don't Stop");
  EXPECT_EQ(Helper::ToPascalCase("金币 gold"), "金币 Gold");
  // Digits belong to the word they are in; a word starts at its first letter.
  EXPECT_EQ(Helper::ToPascalCase("level2BOSS mp3 player"), "Level2boss Mp3 Player");
  // A leading digit does not use up the capital: the first letter after it is still raised, while
  // the letters after the 2 in "level2BOSS" are lowered because that word already had its first
  // letter.
  EXPECT_EQ(Helper::ToPascalCase("3d court"), "3D Court");
  EXPECT_EQ(Helper::ToUpperCase("Level 3 ok"), "LEVEL 3 OK");
  EXPECT_EQ(Helper::WhereIs("a.cpp", "Type"), "");
}

struct CaseMapping {
  const char* text;
  const char* upper;
  const char* pascal;
  friend void PrintTo(const CaseMapping& c, std::ostream* os) { *os << c.text; }
};

class HelperUnicodeCase : public testing::TestWithParam<CaseMapping> {};

TEST_P(HelperUnicodeCase, MapsEveryCasedLetterNotOnlyAscii) {
  EXPECT_EQ(Helper::ToUpperCase(GetParam().text), GetParam().upper);
  EXPECT_EQ(Helper::ToPascalCase(GetParam().text), GetParam().pascal);
}

// Upper-casing can change the length of the text, as "straße" has six letters and "STRASSE" seven,
// so the result cannot be written over the input letter by letter. In "ΣΑΣ" only the last sigma
// takes the final form, giving "Σας".
INSTANTIATE_TEST_SUITE_P(Helper, HelperUnicodeCase,
                         testing::Values(CaseMapping{"café crème", "CAFÉ CRÈME", "Café Crème"},
                                         CaseMapping{"ÉCOLE ÀÔÑ", "ÉCOLE ÀÔÑ", "École Àôñ"},
                                         CaseMapping{"straße", "STRASSE", "Straße"},
                                         // Greek: the final sigma comes back when a word is lowered.
                                         CaseMapping{"ΟΔΟΣ αθήνα", "ΟΔΟΣ ΑΘΉΝΑ", "Οδος Αθήνα"},
                                         CaseMapping{"ΚΑΛΗΜΕΡΑ ΣΑΣ", "ΚΑΛΗΜΕΡΑ ΣΑΣ", "Καλημερα Σας"},
                                         CaseMapping{"жёлтый мяч", "ЖЁЛТЫЙ МЯЧ", "Жёлтый Мяч"},
                                         // A combining accent stays inside its word.
                                         CaseMapping{"e\u0301te", "E\u0301TE", "E\u0301te"}));

TEST(HelperJson, RoundTripsAndJoinsSequencesWithBars) {
  const std::map<std::string, int> m{{"gold", 5}};
  EXPECT_EQ(Helper::ToJson(m), R"({"gold":5})");
  EXPECT_EQ((Helper::FromJson<std::map<std::string, int>>(R"({"gold":5})")), m);
  const std::vector<std::map<std::string, int>> list{{{"a", 1}}, {{"b", 2}}};
  // Each element is serialised by itself and the pieces are joined with a bar, so the result for
  // several elements is not one JSON document and cannot be handed to FromJson whole.
  EXPECT_EQ(Helper::ToJson(list), R"({"a":1}|{"b":2})");
  EXPECT_EQ(Helper::ToJson(std::vector<int>{}), "");
  EXPECT_EQ(Helper::ToJson(std::string("hi")), R"("hi")") << "a text is one value, not a sequence";
  EXPECT_THROW(Helper::FromJson<int>("{"), nlohmann::json::exception);
}

TEST(HelperToDateTime, ReadsTheStoredCultureTextAndAbsentIsTheMinimum) {
  // The month comes first: 03/05 is the 5th of March, not the 3rd of May. Absent text is a normal
  // case with its own result, whereas unreadable text throws.
  EXPECT_EQ(Helper::ToDateTime("03/05/2024 16:07:09"), KiteSDK::DateTime(2024, 3, 5, 16, 7, 9));
  EXPECT_EQ(Helper::ToDateTime(std::nullopt), KiteSDK::DateTime::MinValue());
  EXPECT_THROW(Helper::ToDateTime("yesterday"), KiteSDK::ParseError);
}

TEST(HelperConvertTimeToSecond, KeepsTheFraction) {
  EXPECT_DOUBLE_EQ(Helper::ConvertTimeToSecond(std::chrono::milliseconds(1500)), 1.5);
  EXPECT_DOUBLE_EQ(Helper::ConvertTimeToSecond(std::chrono::hours(1)), 3600.0);
}

// Takes the shuffle as a callable so that the array and the list version face the same two checks:
// nothing is lost or duplicated, and results differ between calls.
template <class Shuffle>
void ExpectPermutationsThatVary(Shuffle shuffle) {
  std::set<std::vector<int>> seen;
  for (int round = 0; round < 10; ++round) {
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    // Sorting a copy and comparing it with 0 to 9 proves that v is still a permutation; v itself
    // stays unsorted for the set below.
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    seen.insert(v);
  }
  // Ten values have 3628800 orders, so ten fair shuffles agreeing by chance is practically
  // impossible. A generator reseeded from the same value on every call would leave just one order
  // in the set.
  EXPECT_GT(seen.size(), 1u) << "each call seeds its own generator, even within one frame";
}

TEST(HelperShuffle, ArraysAndListsArePermutedInPlace) {
  ExpectPermutationsThatVary([](std::vector<int>& v) { Helper::ShuffleArray(v); });
  ExpectPermutationsThatVary([](std::vector<int>& v) { Helper::ShuffleList(v); });
  std::array<int, 3> fixed{1, 2, 3};
  Helper::ShuffleArray(fixed);
  std::sort(fixed.begin(), fixed.end());
  EXPECT_EQ(fixed, (std::array<int, 3>{1, 2, 3}));
  // Zero and one element are the edge cases for the index arithmetic: both versions have to return
  // without touching memory outside the vector.
  std::vector<int> empty, one{4};
  Helper::ShuffleArray(empty);
  Helper::ShuffleList(empty);
  Helper::ShuffleArray(one);
  Helper::ShuffleList(one);
  EXPECT_EQ(one, std::vector<int>{4});
}

}  // namespace

namespace {

// Builds a selectable element on the given layer. The caller gets a plain pointer; the object
// belongs to the world and must not be used after it.
engine::GameObject* MakeButton(engine::World& world, const char* name, int layer) {
  engine::GameObject* g = world.Create(name);
  g->SetLayer(layer);
  g->AddComponent<engine::RectTransform>();
  g->AddComponent<engine::Button>();
  return g;
}

// The steps build on each other: the first check has to run before GetSystem, which brings the
// event system into the world. Layer 5 is the one that blocks; a selected button on layer 0 does
// not.
TEST(HelperEventCheck, FalseOnlyWhileAnInterfaceElementIsSelected) {
  motiontest::PlayWorld w;
  EXPECT_TRUE(Helper::EventCheck()) << "no event system";
  auto& events = w.world.GetSystem<engine::EventSystem>();
  EXPECT_TRUE(Helper::EventCheck()) << "nothing selected";
  engine::GameObject* ui = MakeButton(w.world, "Play", 5);
  engine::GameObject* other = MakeButton(w.world, "World button", 0);
  events.SetSelectedGameObject(ui);
  // Confirms that the selection took effect, since EventCheck would otherwise be judged against
  // the wrong object.
  ASSERT_EQ(events.currentSelectedGameObject(), ui);
  EXPECT_FALSE(Helper::EventCheck());
  events.SetSelectedGameObject(other);
  ASSERT_EQ(events.currentSelectedGameObject(), other);
  EXPECT_TRUE(Helper::EventCheck()) << "selected, but not on the interface layer";
}

// Helper::StopTween ends the engine tween but leaves KiteTween's separate completion timer alone,
// so onComplete still runs for a motion that was cut short. KiteTween::StopTween differs in
// exactly this point.
TEST(HelperStopTween, PlainStopThatLeavesKiteTweenCompletionsPending) {
  motiontest::PlayWorld w;
  w.Frames(1);
  engine::GameObject* obj = w.world.Create("Tweened");
  bool completed = false;
  auto p = std::make_shared<KiteSDK::TweenParams<int>>();
  p->to3D = engine::Vector3(1, 0, 0);
  p->time = 0.2f;
  p->onComplete = [&](int) { completed = true; };
  KiteSDK::KiteTween::MoveTo(*obj, p);
  auto spared = std::make_shared<KiteSDK::TweenParams<int>>();
  spared->to3D = engine::Vector3(0, 5, 0);
  spared->cannotStopFromOutside = true;
  KiteSDK::KiteTween::ScaleTo(*obj, spared);
  Helper::StopTween(*obj);
  EXPECT_FALSE(engine::Tween::IsRunning(p->id));
  EXPECT_TRUE(engine::Tween::IsRunning(spared->id)) << "the library's plain stop rule applies";
  // 30 frames are 0.5 seconds, well past the 0.2 second duration, so a completion that is still
  // pending has time to fire.
  w.Frames(30);
  EXPECT_TRUE(completed) << "KiteTween's completion timer was not cancelled";
}

}  // namespace
