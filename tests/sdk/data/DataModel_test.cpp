#include "sdk/data/DataModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStoreError.h"
#include "sdk/data/CultureText.h"
#include "tests/sdk/data/CatalogueTable.h"
#include "tests/support/TempStore.h"

namespace {
using cataloguetable::Entries;
using cataloguetable::Kind;
using KiteSDK::CultureText;
using KiteSDK::DataManipulation;
using KiteSDK::DataModel;
using KiteSDK::DateTime;
using KiteSDK::SharedArray;

template <class T, class Format>
std::string Joined(const std::vector<T>& values, Format format) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + format(values[i]);
  return text;
}

class DataModelTest : public ::testing::Test {
 protected:
  testsupport::TempStore temp;
};

TEST_F(DataModelTest, FreshInstallStoresEveryScalarWithItsDefaultAndNoArray) {
  const DateTime before = DateTime::Now().WithoutFraction();
  EXPECT_FALSE(DataModel::IsLoaded());
  EXPECT_EQ(DataModel::GoldCount().Value(), 0);  // the first use builds the whole catalogue
  EXPECT_TRUE(DataModel::IsLoaded());
  const DateTime after = DateTime::Now();

  const engine::PreferenceStore& store = temp.store();
  int scalars = 0;
  int arrays = 0;
  for (const cataloguetable::Entry& e : Entries()) {
    SCOPED_TRACE(e.key);
    if (cataloguetable::IsArray(e.kind)) {
      ++arrays;
      EXPECT_FALSE(store.HasKey(e.key));
      // The default array waits in the cache until the array first changes.
      const std::any& cached = DataManipulation::defaults.at(e.key);
      if (e.kind == Kind::IntArray) {
        EXPECT_EQ(Joined(*std::any_cast<SharedArray<int>>(cached), [](int v) { return std::to_string(v); }),
                  e.storedDefault);
      } else if (e.kind == Kind::TextArray) {
        EXPECT_EQ(Joined(*std::any_cast<SharedArray<std::string>>(cached), [](const std::string& v) { return v; }),
                  e.storedDefault);
      } else {
        const auto& times = *std::any_cast<SharedArray<DateTime>>(cached);
        ASSERT_EQ(times.size(), 10u);
        for (const DateTime& t : times) {
          EXPECT_LE(before, t);
          EXPECT_LE(t, after);
        }
      }
      continue;
    }
    ++scalars;
    ASSERT_TRUE(store.HasKey(e.key));
    switch (e.kind) {
      case Kind::Int:
      case Kind::Bool:
        EXPECT_EQ(std::to_string(store.GetInt(e.key)), e.storedDefault);
        break;
      case Kind::Float:
        EXPECT_EQ(store.GetFloat(e.key), std::stof(e.storedDefault));
        break;
      case Kind::Text:
        EXPECT_EQ(store.GetString(e.key), e.storedDefault);
        break;
      default: {
        const DateTime stored = CultureText::ToDateTime(store.GetString(e.key));
        EXPECT_LE(before, stored);
        EXPECT_LE(stored, after);
      }
    }
  }
  EXPECT_EQ(scalars, 52);
  EXPECT_EQ(arrays, 34);
  // The counts above only check the table; this checks the catalogue has nothing the table lacks
  // (an extra array would leave no trace in the file, only in the cache).
  EXPECT_EQ(DataManipulation::defaults.size(), Entries().size());
}

TEST_F(DataModelTest, WhatOneRunWritesTheNextRunReads) {
  DataModel::GoldCount().SetValue(1250);
  DataModel::LeagueSelfName().SetValue("\xE5\x8F\xAB\xE6\x88\x91");  // 叫我
  DataModel::IsSoundOpen().SetValue(false);
  DataModel::FillBarAmount().SetValue(0.35f);
  DataModel::AreaStates()[3] = 1;
  DataModel::AreaCurrentAmounts()[3] += 40;
  temp.Restart();
  EXPECT_EQ(DataModel::GoldCount().Value(), 1250);
  EXPECT_EQ(DataModel::LeagueSelfName().Value(), "\xE5\x8F\xAB\xE6\x88\x91");
  EXPECT_FALSE(DataModel::IsSoundOpen().Value());
  EXPECT_EQ(DataModel::FillBarAmount().Value(), 0.35f);
  EXPECT_EQ(DataModel::AreaStates().Value(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DataModel::AreaCurrentAmounts()[3], 40);
  // Entries never touched keep their defaults, and scalars are simply written back.
  EXPECT_EQ(DataModel::UnlockCoinCount().Value(), 2500);
  EXPECT_FALSE(temp.store().HasKey("ThemeSkins_3"));
}

TEST_F(DataModelTest, StoredBoolOtherThanOneReadsFalse) {
  temp.store().SetInt("IsSoundOpen", 2);
  temp.store().SetInt("IsVibrationOpen", 1);
  temp.store().SetInt("FirstOpen", -1);
  EXPECT_FALSE(DataModel::IsSoundOpen().Value());
  EXPECT_TRUE(DataModel::IsVibrationOpen().Value());
  EXPECT_FALSE(DataModel::FirstOpen().Value());
  // Building the catalogue wrote the values back in the stored format.
  EXPECT_EQ(temp.store().GetInt("IsSoundOpen"), 0);
}

TEST_F(DataModelTest, TextArrayEmptyElementAndCommaAcrossARestart) {
  DataModel::LeagueTeamNames().SetValue({""});
  EXPECT_EQ(temp.store().GetString("LeagueTeamNames"), "");
  // Within the run the cache hands back the very array object that was saved.
  const auto cached = std::any_cast<SharedArray<std::string>>(DataManipulation::defaults.at("LeagueTeamNames"));
  EXPECT_EQ(cached.get(), &DataModel::LeagueTeamNames().Value());
  EXPECT_EQ(DataModel::LeagueTeamNames().Value(), std::vector<std::string>{""});
  temp.Restart();
  EXPECT_TRUE(DataModel::LeagueTeamNames().Value().empty());

  DataModel::LeagueTeamNames().SetValue({"Hawks,Owls", "Bears"});
  temp.Restart();
  EXPECT_EQ(DataModel::LeagueTeamNames().Value(), (std::vector<std::string>{"Hawks", "Owls", "Bears"}));
}

TEST_F(DataModelTest, ElementWritePersistsEarlierInPlaceChanges) {
  std::vector<int>& live = DataModel::ThemeBalls_2().Value();
  live[1] = 1;  // in place: nothing saved yet
  EXPECT_FALSE(temp.store().HasKey("ThemeBalls_2"));
  DataModel::ThemeBalls_2()[4] = 1;
  EXPECT_EQ(temp.store().GetString("ThemeBalls_2"), "0,1,0,0,1,0");
  temp.Restart();
  EXPECT_EQ(DataModel::ThemeBalls_2().Value(), (std::vector<int>{0, 1, 0, 0, 1, 0}));
}

TEST_F(DataModelTest, ArrayIndexOutsideTheArrayIsAnError) {
  EXPECT_THROW(DataModel::ThemeSkins_1()[6] = 1, std::out_of_range);
  EXPECT_THROW(static_cast<void>(DataModel::ThemeSkins_1().Get(-1)), std::out_of_range);
  EXPECT_FALSE(temp.store().HasKey("ThemeSkins_1"));
}

TEST_F(DataModelTest, ClearAllKeepsInMemoryValuesUntilARestart) {
  DataModel::GoldCount().SetValue(500);
  DataModel::ThemeSkins_2()[2] = 1;
  DataManipulation::ClearAll();
  EXPECT_FALSE(temp.store().HasKey("GoldCount"));
  EXPECT_EQ(DataModel::GoldCount().Value(), 500);
  EXPECT_EQ(DataModel::ThemeSkins_2()[2], 1);
  temp.Restart();
  EXPECT_EQ(DataModel::GoldCount().Value(), 0);
  EXPECT_EQ(DataModel::ThemeSkins_2()[2], 0);
  EXPECT_TRUE(temp.store().HasKey("GoldCount"));
}

TEST_F(DataModelTest, DateTimeKeepsItsSecondsAcrossARestartAndLosesTheFraction) {
  const DateTime quit(2024, 3, 5, 16, 7, 9, 654321);
  DataModel::LastEnterTime().SetValue(quit);
  DataModel::AreaExitTime()[7] = quit;
  EXPECT_EQ(DataModel::LastEnterTime().Value(), quit);  // same run: from the cache, fraction and all
  EXPECT_EQ(temp.store().GetString("LastEnterTime"), "03/05/2024 16:07:09");
  temp.Restart();
  EXPECT_EQ(DataModel::LastEnterTime().Value(), DateTime(2024, 3, 5, 16, 7, 9));
  EXPECT_EQ(DataModel::AreaExitTime()[7], DateTime(2024, 3, 5, 16, 7, 9));
}

TEST_F(DataModelTest, StoredTimesAreKeptInsteadOfTheBuildTime) {
  DataModel::GoldCount().Value();
  const DateTime firstBuild = CultureText::ToDateTime(temp.store().GetString("LastEnterTime"));
  DataModel::AreaExitTime().SetValue(std::vector<DateTime>(10, DateTime(2020, 1, 2, 3, 4, 5)));
  temp.Restart();
  EXPECT_EQ(DataModel::LastEnterTime().Value(), firstBuild);
  EXPECT_EQ(DataModel::AreaExitTime()[9], DateTime(2020, 1, 2, 3, 4, 5));
}

TEST_F(DataModelTest, RemoteTunedFloatGivenAnIntegerIsStoredAsAFloat) {
  const int remote = 5;  // remote configuration hands over a whole number
  DataModel::DoorColorStartLevel().SetValue(remote);
  EXPECT_EQ(temp.store().GetFloat("DoorColorStartLevel"), 5.0f);
  EXPECT_EQ(temp.store().GetInt("DoorColorStartLevel"), 0) << "must not be an integer entry";
  temp.Restart();
  EXPECT_EQ(DataModel::DoorColorStartLevel().Value(), 5.0f);
}

// A NaN (a 0/0 somewhere in the game) must neither become a saved 0 nor linger in memory as if
// it had been saved.
TEST_F(DataModelTest, NanFloatIsRefusedAndTheWrapperKeepsItsValue) {
  DataModel::FillBarAmount().SetValue(0.4f);
  EXPECT_THROW(DataModel::FillBarAmount().SetValue(std::nanf("")), engine::PreferenceStoreError);
  EXPECT_EQ(DataModel::FillBarAmount().Value(), 0.4f);
  EXPECT_EQ(static_cast<float>(DataModel::FillBarAmount()), 0.4f);
  temp.Restart();
  EXPECT_EQ(DataModel::FillBarAmount().Value(), 0.4f);
}

/// The log line that contains `words` (empty when none does).
std::string LineWith(const std::string& text, const std::string& words) {
  std::size_t at = text.find(words);
  if (at == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', at);
  const std::size_t end = text.find('\n', at);
  return text.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? end : end - start - 1);
}

// A damaged or hand-edited text reads as the entry's default with one log line naming the key,
// which says truly what becomes of the stored text: an array's stays as it was until the array
// is written again; a scalar's is replaced at once, as building the catalogue writes it back.
TEST_F(DataModelTest, UnreadableStoredTextFallsBackToTheDefaultWithoutWipingIt) {
  temp.store().SetString("ThemeSkins_1", "1,1,x,0,0,0");
  temp.store().SetString("AreaExitTime", "yesterday");
  temp.store().SetString("LastEnterTime", "31.12.2023 10:00");
  temp.store().SetInt("GoldCount", 777);
  const DateTime before = DateTime::Now().WithoutFraction();
  {
    engine::LogCapture log;
    EXPECT_EQ(DataModel::GoldCount().Value(), 777);
    EXPECT_EQ(log.Count("\n"), 3) << log.Text();
    EXPECT_EQ(log.Count("'ThemeSkins_1'"), 1) << log.Text();
    EXPECT_EQ(log.Count("'AreaExitTime'"), 1) << log.Text();
    EXPECT_EQ(log.Count("'LastEnterTime'"), 1) << log.Text();
    const std::string skins = LineWith(log.Text(), "'ThemeSkins_1'");
    EXPECT_NE(skins.find("is the text '1,1,x,0,0,0', which cannot be read"), std::string::npos) << skins;
    EXPECT_NE(skins.find("it reads as [1, 0, 0, 0, 0, 0]; the stored entry stays until the array is next saved"),
              std::string::npos)
        << skins;
    EXPECT_NE(LineWith(log.Text(), "'AreaExitTime'").find("stays until the array is next saved"), std::string::npos)
        << log.Text();
    const std::string quit = LineWith(log.Text(), "'LastEnterTime'");
    EXPECT_NE(quit.find("is the text '31.12.2023 10:00', which cannot be read"), std::string::npos) << quit;
    EXPECT_NE(quit.find(", which has been written back in its place"), std::string::npos) << quit;
    EXPECT_EQ(quit.find("stays"), std::string::npos) << quit;
  }
  EXPECT_EQ(DataModel::ThemeSkins_1().Value(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
  EXPECT_LE(before, DataModel::AreaExitTime()[0]);
  EXPECT_LE(before, DataModel::LastEnterTime().Value());
  EXPECT_EQ(temp.store().GetString("ThemeSkins_1"), "1,1,x,0,0,0");
  EXPECT_EQ(temp.store().GetString("AreaExitTime"), "yesterday");
  // A scalar is written back when the catalogue is built, which replaces its bad text.
  EXPECT_EQ(CultureText::ToDateTime(temp.store().GetString("LastEnterTime")),
            DataModel::LastEnterTime().Value().WithoutFraction());

  DataModel::ThemeSkins_1()[5] = 1;
  EXPECT_EQ(temp.store().GetString("ThemeSkins_1"), "1,0,0,0,0,1");
}

}  // namespace
