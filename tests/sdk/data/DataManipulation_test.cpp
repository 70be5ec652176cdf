/*
 * Checks how values travel between the typed save and read calls, the in-memory cache called
 * defaults, and the preference store beneath. Reads are answered from the cache first, then from
 * the store, then from the caller's default, so tests that plant a text directly in the store
 * empty the cache before reading. The wrapper classes sit on top of the same cache and store, and
 * their tests show which operations touch one, the other or both. Log captures confirm that
 * mismatched or damaged entries are reported once per operation.
 */
#include "sdk/data/DataManipulation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/data/KiteData.h"
#include "sdk/data/KiteDataArray.h"
#include "tests/support/TempStore.h"

namespace {
using KiteSDK::DataManipulation;
using KiteSDK::DateTime;
using KiteSDK::SharedArray;

// The element type has to be named at the call, since a braced list gives the compiler nothing to
// deduce T from.
template <class T>
SharedArray<T> Array(std::vector<T> values) {
  return std::make_shared<std::vector<T>>(std::move(values));
}

// GoogleTest builds a new fixture for each test, so each gets its own TempStore. The cache is a
// static of DataManipulation and not a member here, which is why tests clear it themselves when
// they need a read from the store.
class DataManipulationTest : public ::testing::Test {
 protected:
  engine::PreferenceStore& store() { return temp.store(); }
  testsupport::TempStore temp;
};

enum class Entry { Int, Float, Text };

// Each value kind lands in one of the store's three entry kinds, written as the format says.
TEST_F(DataManipulationTest, StoredFormatOfEveryKind) {
  // The three expected values are what each getter returns for the same entry. The getter of the
  // wrong kind is expected to give 0 or an empty text, so a value stored under the wrong kind
  // fails.
  struct Case {
    const char* name;
    std::function<void()> save;
    Entry entry;
    int asInt;
    float asFloat;
    const char* asText;
  };
  // A plain text is stored as it is, including the comma and bar that separate array elements. A
  // date-time loses its fraction, here 999 microseconds.
  const std::vector<Case> cases = {
      {"int", [] { DataManipulation::Save("k", -42); }, Entry::Int, -42, 0, ""},
      {"float", [] { DataManipulation::Save("k", 2.5f); }, Entry::Float, 0, 2.5f, ""},
      {"bool true", [] { DataManipulation::Save("k", true); }, Entry::Int, 1, 0, ""},
      {"bool false", [] { DataManipulation::Save("k", false); }, Entry::Int, 0, 0, ""},
      {"text", [] { DataManipulation::Save("k", "a,b|c"); }, Entry::Text, 0, 0, "a,b|c"},
      {"date-time", [] { DataManipulation::Save("k", DateTime(2023, 11, 2, 8, 5, 3, 999)); }, Entry::Text, 0, 0,
       "11/02/2023 08:05:03"},
      {"int array",
       [] {
         DataManipulation::Save("k", Array<int>({1, 0, 0, 0, 0, 0}));
       },
       Entry::Text, 0, 0, "1,0,0,0,0,0"},
      {"negative ints",
       [] {
         DataManipulation::Save("k", Array<int>({-1, 2147483647}));
       },
       Entry::Text, 0, 0, "-1,2147483647"},
      {"bool array",
       [] {
         DataManipulation::Save("k", Array<bool>({true, false}));
       },
       Entry::Text, 0, 0, "1,0"},
      {"float array",
       [] {
         // Elements use the short float form, so 3.0f becomes "3" without a decimal part.
         DataManipulation::Save("k", Array<float>({0.5f, -1.25f, 3.0f}));
       },
       Entry::Text, 0, 0, "0.5,-1.25,3"},
      {"text array with empty piece",
       [] {
         // The empty element must leave two adjacent commas, otherwise the array would come back
         // one element shorter.
         DataManipulation::Save("k", Array<std::string>({"a", "", "b"}));
       },
       Entry::Text, 0, 0, "a,,b"},
      {"date-time array",
       [] {
         DataManipulation::Save("k", Array<DateTime>({DateTime(2024, 1, 2), DateTime(2024, 1, 3, 4, 5, 6)}));
       },
       Entry::Text, 0, 0, "01/02/2024 00:00:00,01/03/2024 04:05:06"},
      {"empty array", [] { DataManipulation::Save("k", Array<int>({})); }, Entry::Text, 0, 0, ""},
      {"int-array list",
       [] {
         // Commas join the inner values and a bar joins the lists, which lets {1, 2} and {3} share
         // one text.
         DataManipulation::Save("k", Array<std::vector<int>>({{1, 2}, {3}}));
       },
       Entry::Text, 0, 0, "1,2|3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the store makes the HasKey check below prove that this case's own save wrote the
    // entry.
    DataManipulation::ClearAll();
    c.save();
    ASSERT_TRUE(store().HasKey("k"));
    EXPECT_EQ(store().GetInt("k"), c.asInt);
    EXPECT_EQ(store().GetFloat("k"), c.asFloat);
    EXPECT_EQ(store().GetString("k"), c.asText);
    if (c.entry == Entry::Text) {
      EXPECT_EQ(store().GetInt("k"), 0) << "a text entry, not an integer one";
    }
  }
}

// Texts as a later run finds them in the store (nothing cached yet).
TEST_F(DataManipulationTest, ReadingStoredTextsBack) {
  auto readInts = [&](const std::string& text) {
    // Without this, the second call would get the array cached by the first and the new text would
    // not be parsed. The default {9} differs from the expected results, so a fallback would show.
    DataManipulation::defaults.clear();
    store().SetString("a", text);
    return *DataManipulation::GetData<SharedArray<int>>("a", Array<int>({9}));
  };
  EXPECT_EQ(readInts("1,0,-3"), (std::vector<int>{1, 0, -3}));
  // An empty text is a stored array with no elements. It is neither a parse error nor a reason to
  // use the default.
  EXPECT_EQ(readInts(""), std::vector<int>{});
  EXPECT_EQ(readInts(" 7 "), std::vector<int>{7});

  auto readTexts = [&](const std::string& text) {
    DataManipulation::defaults.clear();
    store().SetString("a", text);
    return *DataManipulation::GetData<SharedArray<std::string>>("a", Array<std::string>({"default"}));
  };
  EXPECT_EQ(readTexts("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  // One separator means two pieces, both empty, whereas an empty text means no pieces at all.
  EXPECT_EQ(readTexts(","), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(readTexts(""), std::vector<std::string>{});

  DataManipulation::defaults.clear();
  // The double bar encloses an empty inner list, which must be kept so that {4} stays at index 3.
  store().SetString("a", "1,2|3||4");
  EXPECT_EQ(*DataManipulation::GetData<SharedArray<std::vector<int>>>("a", Array<std::vector<int>>({})),
            (std::vector<std::vector<int>>{{1, 2}, {3}, {}, {4}}));

  DataManipulation::defaults.clear();
  // Bool elements follow the scalar rule: 1 is true, while 2 and -1 are false.
  store().SetString("a", "1,0,2,-1");
  EXPECT_EQ(*DataManipulation::GetData<SharedArray<bool>>("a", Array<bool>({})),
            (std::vector<bool>{true, false, false, false}));

  DataManipulation::defaults.clear();
  store().SetString("a", "0.5,1e+10");
  EXPECT_EQ(*DataManipulation::GetData<SharedArray<float>>("a", Array<float>({})), (std::vector<float>{0.5f, 1e10f}));
}

TEST_F(DataManipulationTest, BoolIsTrueOnlyForExactlyOne) {
  for (int stored : {1, 0, 2, -1, 11}) {
    DataManipulation::defaults.clear();
    store().SetInt("b", stored);
    // The default is true, so a false result can only come from the stored number.
    EXPECT_EQ(DataManipulation::GetData<bool>("b", true), stored == 1) << stored;
  }
}

// Each such read says so in one line; a plain read writes nothing, so the entry stays.
TEST_F(DataManipulationTest, EntryOfAnotherKindReadsAsTheMissingEntryAnswer) {
  store().SetString("n", "12");
  store().SetInt("t", 12);
  engine::LogCapture log;
  // The key exists, so the caller's default of 5 does not apply. The mismatch reads as 0, or as an
  // empty text or array for the reads below.
  EXPECT_EQ(DataManipulation::GetData<int>("n", 5), 0);
  EXPECT_EQ(DataManipulation::GetData<float>("n", 5.0f), 0.0f);
  EXPECT_EQ(DataManipulation::GetData<std::string>("t", "x"), "");
  EXPECT_TRUE(DataManipulation::GetData<SharedArray<int>>("t", Array<int>({1}))->empty());
  // The four reads must give four lines, two per key. The searched text for 'n' stops before the
  // kind name because one read asks for an integer and the other for a float.
  EXPECT_EQ(log.Count("\n"), 4) << log.Text();
  EXPECT_EQ(log.Count("stored value 'n' is the text '12', not "), 2) << log.Text();
  EXPECT_EQ(log.Count("stored value 't' is the integer 12, not a text"), 2) << log.Text();
  EXPECT_EQ(log.Count("; the stored entry stays until the value is next saved"), 4) << log.Text();
  EXPECT_EQ(store().GetString("n"), "12");
  EXPECT_EQ(store().GetInt("t"), 12);
}

TEST_F(DataManipulationTest, ReadOfAKeyNotStoredCachesTheDefaultAndWritesNothing) {
  EXPECT_EQ(DataManipulation::GetData<int>("missing", 7), 7);
  EXPECT_FALSE(store().HasKey("missing"));
  // The cache holds std::any, and any_cast throws std::bad_any_cast if the type differs, so this
  // also checks that an int was cached.
  EXPECT_EQ(std::any_cast<int>(DataManipulation::defaults.at("missing")), 7);
  // The first default stays cached; a later read with another default still returns its own.
  EXPECT_EQ(DataManipulation::GetData<int>("missing", 8), 8);
  EXPECT_EQ(std::any_cast<int>(DataManipulation::defaults.at("missing")), 7);
  // Once stored, the cache answers.
  store().SetInt("missing", 100);
  // Writing straight to the store goes behind the cache, so the 100 stays unseen and the first
  // default, 7, is returned.
  EXPECT_EQ(DataManipulation::GetData<int>("missing", 8), 7);
}

TEST_F(DataManipulationTest, IncrementAddsToWhatIsStored) {
  // The third argument asks for an increment: the amount is added to the stored number instead of
  // replacing it.
  DataManipulation::Save("gold", 30, true);
  EXPECT_EQ(store().GetInt("gold"), 30) << "a missing key counts as 0";
  DataManipulation::Save("gold", 12, true);
  EXPECT_EQ(store().GetInt("gold"), 42);
  // The cache must follow the sum as well, or this read would return an older amount.
  EXPECT_EQ(DataManipulation::GetData<int>("gold", 0), 42);
  DataManipulation::Save("bar", 0.25f, true);
  DataManipulation::Save("bar", 0.5f, true);
  // 0.25, 0.5 and their sum are exact in binary, so comparing for equality is sound here.
  EXPECT_EQ(store().GetFloat("bar"), 0.75f);
  DataManipulation::Save("big", 2147483647);
  DataManipulation::Save("big", 1, true);
  EXPECT_EQ(store().GetInt("big"), -2147483647 - 1) << "32-bit wrap, no undefined overflow";
}

// The operations that read the store directly (an increment, the level messages) say so in one
// line each when they find an entry of another kind, and whether they replace it.
TEST_F(DataManipulationTest, DirectReadsOfAnEntryOfAnotherKindAreLogged) {
  store().SetString("gold", "abc");
  store().SetFloat("Level3", 2.5f);
  store().SetString("msg_intro", "seen");
  engine::LogCapture log;
  // The text counts as 0, so the sum is 0 + 30, and the save turns the entry into an integer.
  DataManipulation::Save("gold", 30, true);
  EXPECT_EQ(store().GetInt("gold"), 30);
  EXPECT_EQ(DataManipulation::GetLevelInfo("Level3"), 0);
  // A mismatched entry counts as 0, so flipping it stores 1 over the text.
  DataManipulation::SaveLevelMessage("intro");
  EXPECT_EQ(store().GetInt("msg_intro"), 1);
  EXPECT_EQ(log.Count("\n"), 3) << log.Text();
  EXPECT_TRUE(
      log.Contains("stored value 'gold' is the text 'abc', not an integer: it reads as 0, which this save "
                   "replaces"))
      << log.Text();
  EXPECT_TRUE(
      log.Contains("stored value 'Level3' is the float 2.5, not an integer: it reads as 0; the stored entry "
                   "stays"))
      << log.Text();
  EXPECT_TRUE(log.Contains("stored value 'msg_intro' is the text 'seen', not an integer")) << log.Text();
  // GetLevelInfo is a pure read, so the float it could not use is still there.
  EXPECT_EQ(store().GetFloat("Level3"), 2.5f);
}

TEST_F(DataManipulationTest, DefaultWriteStoresButLeavesTheCache) {
  DataManipulation::Save("k", 5);
  // The fourth argument marks a default write. The store takes 9 while the cache keeps 5, and the
  // next read returns the cached 5.
  DataManipulation::Save("k", 9, false, true);
  EXPECT_EQ(store().GetInt("k"), 9);
  EXPECT_EQ(DataManipulation::GetData<int>("k", 0), 5);
  DataManipulation::Save("s", std::string("a"), true);
  EXPECT_EQ(DataManipulation::defaults.count("s"), 0u);
}

TEST_F(DataManipulationTest, SaveAtIndexChangesTheCachedArrayItself) {
  // The array has to be in the cache first, which constructing its wrapper does. An unknown key
  // throws.
  EXPECT_THROW(DataManipulation::SaveAtIndex("names", "x", 0), std::out_of_range);
  KiteSDK::KiteStringArray names({"a", "b", "c"}, "names");
  KiteSDK::KiteIntArray scores({1, 2}, "scores");
  DataManipulation::SaveAtIndex("names", "B", 1);
  EXPECT_EQ(store().GetString("names"), "a,B,c");
  EXPECT_EQ(names[1], "B") << "the wrapper shares the cached array";
  {
    engine::LogCapture log;
    DataManipulation::SaveAtIndex("scores", 7, 5);  // past the end: nothing is written, but it is said
    // This also shows that constructing an array wrapper stores nothing, unlike a scalar wrapper,
    // which writes a new key at once.
    EXPECT_FALSE(store().HasKey("scores"));
    EXPECT_EQ(log.Count("\n"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("scores[5] does not exist (it has 2 elements): the value was not saved")) << log.Text();
  }
  // The index defaults to 0, so {1, 2} becomes "7,2". The whole array is written, not just the
  // changed element.
  DataManipulation::SaveAtIndex("scores", 7);
  EXPECT_EQ(store().GetString("scores"), "7,2");
  // A negative index throws, whereas one past the end is logged and ignored.
  EXPECT_THROW(DataManipulation::SaveAtIndex("scores", 7, -1), std::out_of_range);
}

TEST_F(DataManipulationTest, LevelMessagesFlipAndLevelInfoReads) {
  EXPECT_EQ(DataManipulation::GetLevelMessage("intro"), 0);
  DataManipulation::SaveLevelMessage("intro");
  EXPECT_EQ(DataManipulation::GetLevelMessage("intro"), 1);
  EXPECT_EQ(store().GetInt("msg_intro"), 1);
  DataManipulation::SaveLevelMessage("intro");
  EXPECT_EQ(DataManipulation::GetLevelMessage("intro"), 0);
  // Flipping back stores a 0 and does not remove the entry, so a key that was set once remains
  // present.
  EXPECT_TRUE(store().HasKey("msg_intro"));

  EXPECT_EQ(DataManipulation::GetLevelInfo("Level3"), 0);
  // The earlier read of 0 was not cached, so a value written directly to the store is seen at
  // once. Level info uses the key as given, while messages get the prefix msg_.
  store().SetInt("Level3", 4);
  EXPECT_EQ(DataManipulation::GetLevelInfo("Level3"), 4);
}

// The three ways to drop data differ in reach: Clear removes one key from the store, ClearAll
// empties the store, and both leave the cache alone. ResetData removes one key from store and
// cache together.
TEST_F(DataManipulationTest, ClearClearAllAndResetData) {
  KiteSDK::KiteInt gold(0, "gold");
  gold.SetValue(10);
  DataManipulation::Save("other", 3);

  DataManipulation::Clear("gold");
  EXPECT_FALSE(DataManipulation::HasKey("gold"));
  EXPECT_EQ(gold.Value(), 10) << "the cache and the wrapper keep the value";
  EXPECT_TRUE(DataManipulation::HasKey("other"));

  DataManipulation::ClearAll();
  EXPECT_FALSE(DataManipulation::HasKey("other"));
  EXPECT_EQ(std::any_cast<int>(DataManipulation::defaults.at("other")), 3);

  gold.SetValue(11);
  DataManipulation::ResetData("gold");
  EXPECT_FALSE(DataManipulation::HasKey("gold"));
  EXPECT_EQ(DataManipulation::defaults.count("gold"), 0u);
  // Not stored any more: the read falls back on the wrapper's in-memory value.
  EXPECT_EQ(gold.Value(), 11);
}

TEST_F(DataManipulationTest, ScalarWrapperWritesItselfBackAndConvertsWithoutReading) {
  store().SetInt("level", 6);
  // The stored 6 wins over the constructor's 0, which applies when the key is missing.
  KiteSDK::KiteInt level(0, "level");
  EXPECT_EQ(level.Value(), 6);
  KiteSDK::KiteFloat speed(9.5f, "speed");
  EXPECT_EQ(store().GetFloat("speed"), 9.5f) << "a new key is written at construction";
  EXPECT_EQ(level.Key(), "level");
  EXPECT_EQ(level.Type(), std::type_index(typeid(int)));

  // After the entry is dropped from store and cache, a read goes to the store again, while the
  // explicit conversion still answers the in-memory value.
  DataManipulation::ResetData("level");
  store().SetInt("level", 99);
  EXPECT_EQ(level.Value(), 99);
  // Value() returned 99 without refreshing the wrapper's own copy, so the conversion still gives
  // the 6 loaded at construction.
  EXPECT_EQ(static_cast<int>(level), 6);
}

TEST_F(DataManipulationTest, ScalarWrapperOverAnArrayKindIsAnArgumentError) {
  // A plain try block is used because the message is compared too. FAIL() returns from the test if
  // the constructor does not throw.
  try {
    KiteSDK::KiteData<std::vector<int>> wrong({1, 2}, "wrong");
    FAIL() << "constructed";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Wrong Data Type, please use [KiteDataArray] class");
  }
  // The kind is checked before anything is written, so the refused wrapper leaves no entry behind.
  EXPECT_FALSE(store().HasKey("wrong"));
}

// The keys all differ because a wrapper prefers what is already stored. Reusing "b" for the second
// bool would give it the earlier true.
TEST_F(DataManipulationTest, ScalarTextConversion) {
  EXPECT_EQ(KiteSDK::KiteInt(-12, "i").ToString(), "-12");
  EXPECT_EQ(KiteSDK::KiteBool(true, "b").ToString(), "True");
  EXPECT_EQ(KiteSDK::KiteBool(false, "c").ToString(), "False");
  EXPECT_EQ(KiteSDK::KiteFloat(0.1f, "f").ToString(), "0.1");
  EXPECT_EQ(KiteSDK::KiteString("YOU", "s").ToString(), "YOU");
  EXPECT_EQ(KiteSDK::KiteDateTime(DateTime(2024, 6, 1, 9, 30, 0), "d").ToString(), "06/01/2024 09:30:00");
}

TEST_F(DataManipulationTest, ArrayWrapperValueWriteTakesACopy) {
  KiteSDK::KiteIntArray states({0, 0, 0}, "states");
  std::vector<int> mine{1, 2, 3};
  states.SetValue(mine);
  // Changing the caller's vector after the call must not reach the wrapper, so element 0 stays 1.
  mine[0] = 100;
  EXPECT_EQ(states[0], 1);
  EXPECT_EQ(store().GetString("states"), "1,2,3");
  // Assigning through the index also saves: 3 - 5 gives -2, and the store text changes without a
  // SetValue call.
  states[2] -= 5;
  EXPECT_EQ(store().GetString("states"), "1,2,-2");
  // The type reported is that of the element, int, and not that of the vector.
  EXPECT_EQ(states.Type(), std::type_index(typeid(int)));
}

// A damaged or hand-edited array text: the default, exactly one log line naming the key (also
// when the damaged text holds a line break), and the stored text left as it was.
TEST_F(DataManipulationTest, UnparsableArrayElementGivesTheDefaultAndOneLogLine) {
  // An empty piece between commas is an error for integers, although a wholly empty text is a
  // valid empty array. The line breaks check that the quoted text cannot split the log message.
  for (const char* stored : {"1,,2", "1,x,2", "1,2\nx,3", "\n", "1\r\n\r\n2"}) {
    SCOPED_TRACE(stored);
    // The default cached by the previous round would otherwise answer, and the next damaged text
    // would not be parsed.
    DataManipulation::defaults.clear();
    store().SetString("counts", stored);
    engine::LogCapture log;
    KiteSDK::KiteIntArray counts({5, 5, 5}, "counts");
    EXPECT_EQ(counts.Value(), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(log.Count("\n"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("'counts'")) << log.Text();
    // The default is used in memory alone. Writing it back would destroy the text that might still
    // be repaired by hand.
    EXPECT_EQ(store().GetString("counts"), stored);
  }
}

}  // namespace
