// Stored entries the catalogue cannot take as they are (edited by hand, written by another
// build, damaged): each is replaced as the stored format says, with one log line that names the
// key, the stored value and what replaces it, and arrays keep the length the game indexes.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/data/DataModel.h"
#include "tests/sdk/data/SqliteClient.h"
#include "tests/support/TempStore.h"

namespace {
using KiteSDK::DataModel;

class StoredEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override { DataModel::GoldCount().Value(); }  // a store written by a first run

  /// Quits the game, changes the file with the sqlite3 client, and starts again (the catalogue
  /// is not built yet).
  void RestartAfter(const std::string& sql) {
    DataModel::Unload();
    engine::PreferenceStore::Close();
    ASSERT_EQ(sqliteclient::Run(temp.file(), sql), "");
    temp.Restart();
  }
  void Store(const std::string& key, const std::string& sqlValue) {
    RestartAfter("UPDATE prefs SET value = " + sqlValue + " WHERE key = '" + key + "';" +
                 "INSERT OR IGNORE INTO prefs VALUES ('" + key + "', " + sqlValue + ")");
  }

  testsupport::TempStore temp;
};

struct WrongKind {
  const char* name;
  friend void PrintTo(const WrongKind& c, std::ostream* os) { *os << c.name; }
  const char* key;
  const char* sqlValue;  // what another build (or a person) left in the file
  const char* line;      // the heart of the log line
  const char* onDisk;    // how the client shows the entry after the catalogue is built (its start)
};

class WrongKindTest : public StoredEntriesTest, public ::testing::WithParamInterface<WrongKind> {};

// The player's gold must not vanish without a trace: the value the catalogue writes back (the
// store's answer for an entry of another kind) is kept, and the log says what was there.
TEST_P(WrongKindTest, IsReplacedAndWrittenBackWithOneLineSayingSo) {
  const WrongKind& c = GetParam();
  Store(c.key, c.sqlValue);
  engine::LogCapture log;
  DataModel::UnlockCoinCount().Value();  // builds the catalogue
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains(std::string("stored value '") + c.key + "' " + c.line)) << log.Text();
  EXPECT_TRUE(log.Contains(", which has been written back in its place")) << log.Text();
  const std::string entry = sqliteclient::Entry(temp.file(), c.key);
  EXPECT_EQ(entry.rfind(c.onDisk, 0), 0u) << entry;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WrongKindTest,
    ::testing::Values(
        WrongKind{"GoldAsText", "GoldCount", "'abc'", "is the text 'abc', not an integer: it reads as 0",
                  "integer|0\n"},
        WrongKind{"GoldAsFloat", "GoldCount", "12.75", "is the float 12.75, not an integer: it reads as 0",
                  "integer|0\n"},
        WrongKind{"GoldAsNull", "GoldCount", "NULL", "is NULL, not an integer: it reads as 0", "integer|0\n"},
        WrongKind{"GoldBeyond32Bits", "GoldCount", "99999999999",
                  "is the integer 99999999999, beyond 32 bits, not an integer: it reads as 0", "integer|0\n"},
        WrongKind{"GoldAsTextWithALineBreak", "GoldCount", "'12' || char(10) || 'it''s'",
                  "is the text '12\\nit\\'s', not an integer", "integer|0\n"},
        WrongKind{"SoundSwitchAsTwo", "IsSoundOpen", "2", "is the integer 2, not a bool (1 or 0): it reads as false",
                  "integer|0\n"},
        WrongKind{"SoundSwitchAsText", "IsSoundOpen", "'on'", "is the text 'on', not a bool (1 or 0)", "integer|0\n"},
        WrongKind{"FloatAsText", "InputDividerFactor", "'fast'", "is the text 'fast', not a float: it reads as 0",
                  "real|0.0\n"},
        WrongKind{"NameAsInteger", "LeagueSelfName", "7", "is the integer 7, not a text: it reads as ''", "text|\n"},
        WrongKind{"TimeAsInteger", "LastEnterTime", "7", "is the integer 7, not a date-time text: it reads as ",
                  "text|"}),
    [](const ::testing::TestParamInfo<WrongKind>& info) { return std::string(info.param.name); });

TEST_F(StoredEntriesTest, AValueOfTheRightKindIsTakenWithoutAWord) {
  Store("GoldCount", "1250");
  Store("IsSoundOpen", "0");
  engine::LogCapture log;
  EXPECT_EQ(DataModel::GoldCount().Value(), 1250);
  EXPECT_FALSE(DataModel::IsSoundOpen().Value());
  EXPECT_EQ(log.Text(), "");
}

struct ShortArray {
  const char* name;
  friend void PrintTo(const ShortArray& c, std::ostream* os) { *os << c.name; }
  const char* sqlValue;
  const char* line;
  std::vector<int> reads;
};

class ShortArrayTest : public StoredEntriesTest, public ::testing::WithParamInterface<ShortArray> {};

// RoadMapStates has a slot per level of the block; one stored as "" or "1" must still take the
// result of the tenth level instead of throwing out of range.
TEST_P(ShortArrayTest, IsCompletedFromTheDefaultWithOneLineAndWrittenWhenTheArrayIsSaved) {
  const ShortArray& c = GetParam();
  Store("RoadMapStates", c.sqlValue);
  const std::string before = sqliteclient::Entry(temp.file(), "RoadMapStates");
  {
    engine::LogCapture log;
    EXPECT_EQ(DataModel::RoadMapStates().Value(), c.reads);
    EXPECT_EQ(log.Count("\n"), 1) << log.Text();
    EXPECT_TRUE(log.Contains(std::string("stored value 'RoadMapStates' ") + c.line)) << log.Text();
    EXPECT_TRUE(log.Contains("; the stored entry stays until the array is next saved")) << log.Text();
  }
  EXPECT_EQ(sqliteclient::Entry(temp.file(), "RoadMapStates"), before) << "reading writes nothing";

  DataModel::RoadMapStates()[9] = 1;  // the final match of the block is won
  std::string expected;
  for (std::size_t i = 0; i < 10; ++i) expected += (i ? "," : "") + std::to_string(i == 9 ? 1 : c.reads[i]);
  EXPECT_EQ(sqliteclient::Entry(temp.file(), "RoadMapStates"), "text|" + expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShortArrayTest,
    ::testing::Values(
        ShortArray{"Empty", "''",
                   "is the text '', which holds 0 of the 10 elements of its default; the missing 10 are taken from the "
                   "default: "
                   "it reads as [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1]",
                   std::vector<int>(10, -1)},
        ShortArray{"OneSlot",
                   "'1'",
                   "is the text '1', which holds 1 of the 10 elements of its default; the missing 9 are taken",
                   {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        ShortArray{"ThreeSlots",
                   "'1,0,1'",
                   "is the text '1,0,1', which holds 3 of the 10 elements of its default; the missing 7",
                   {1, 0, 1, -1, -1, -1, -1, -1, -1, -1}},
        ShortArray{"AnInteger", "5", "is the integer 5, not a text; the missing 10 are taken from the default",
                   std::vector<int>(10, -1)}),
    [](const ::testing::TestParamInfo<ShortArray>& info) { return std::string(info.param.name); });

TEST_F(StoredEntriesTest, ALongerStoredArrayIsKeptAsItIs) {
  Store("LeagueRingStates", "'1,1,1,0,0,0,0,0,0,0,1'");
  engine::LogCapture log;
  EXPECT_EQ(DataModel::LeagueRingStates().Value().size(), 11u);
  EXPECT_EQ(log.Text(), "");
}

TEST_F(StoredEntriesTest, AnIndexOutsideAPersistedArrayNamesTheKeyAndTheIndex) {
  struct Case {
    int index;
    const char* words;
  };
  for (const Case& c : {Case{10, "RoadMapStates[10] does not exist: it has 10 elements"},
                        Case{-1, "RoadMapStates[-1] does not exist"}}) {
    SCOPED_TRACE(c.index);
    for (int write = 0; write < 2; ++write) {
      try {
        if (write) {
          DataModel::RoadMapStates()[c.index] = 1;
        } else {
          static_cast<void>(DataModel::RoadMapStates().Get(c.index));
        }
        ADD_FAILURE() << "no error";
      } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
      }
    }
  }
  EXPECT_FALSE(temp.store().HasKey("RoadMapStates"));
}

}  // namespace
