// The store file seen from outside, through the sqlite3 command-line client: the keys, entry
// kinds and texts another build (or a person) would find there.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>

#include "sdk/data/DataModel.h"
#include "tests/sdk/data/CatalogueTable.h"
#include "tests/support/TempStore.h"

namespace {
using cataloguetable::Entries;
using cataloguetable::Kind;
using KiteSDK::DataModel;

struct Row {
  std::string type;  // SQLite's typeof(value): integer, real or text
  std::string text;  // the value as sqlite3 prints it
  bool operator==(const Row&) const = default;
};

std::map<std::string, Row> ReadWithSqliteClient(const std::filesystem::path& file) {
  const std::string command = "sqlite3 -readonly -batch -noheader -separator '|' '" + file.string() +
                              "' 'SELECT key, typeof(value), value FROM prefs ORDER BY key' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::map<std::string, Row> rows;
  if (!pipe) return rows;
  std::string output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << "sqlite3 failed: " << output;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    const std::size_t a = line.find('|');
    const std::size_t b = line.find('|', a + 1);
    if (a == std::string::npos || b == std::string::npos) {
      ADD_FAILURE() << "unexpected sqlite3 line: " << line;
      continue;
    }
    rows[line.substr(0, a)] = Row{line.substr(a + 1, b - a - 1), line.substr(b + 1)};
  }
  return rows;
}

const char* TypeOf(Kind kind) {
  switch (kind) {
    case Kind::Int:
    case Kind::Bool:
      return "integer";
    case Kind::Float:
      return "real";
    default:
      return "text";
  }
}

/// Every scalar of the catalogue with its default, as the client must show it.
void ExpectFreshScalars(std::map<std::string, Row>& rows) {
  const std::regex generalDateTime(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
  for (const cataloguetable::Entry& e : Entries()) {
    SCOPED_TRACE(e.key);
    auto it = rows.find(e.key);
    if (cataloguetable::IsArray(e.kind)) {
      EXPECT_EQ(it, rows.end()) << "an unchanged array has no entry";
      continue;
    }
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->second.type, TypeOf(e.kind));
    if (e.kind == Kind::DateTime) {
      EXPECT_TRUE(std::regex_match(it->second.text, generalDateTime)) << it->second.text;
    } else {
      EXPECT_EQ(it->second.text, e.storedDefault);
    }
    rows.erase(it);
  }
}

TEST(StoreFileSeenBySqlite, FreshStartThenBuyingATheme2Skin) {
  testsupport::TempStore temp;
  DataModel::GoldCount().Value();

  std::map<std::string, Row> rows = ReadWithSqliteClient(temp.file());
  EXPECT_EQ(rows.size(), 52u);
  ExpectFreshScalars(rows);
  EXPECT_TRUE(rows.empty()) << "unexpected key " << (rows.empty() ? "" : rows.begin()->first);

  // The player buys the first skin of theme 2 for its price in gold, with the store still open.
  DataModel::GoldCount().SetValue(2500);
  DataModel::GoldCount().SetValue(DataModel::GoldCount().Value() - DataModel::ThemeSkins_UnlockPrices_2()[0]);
  DataModel::ThemeSkins_2()[0] = 1;

  rows = ReadWithSqliteClient(temp.file());
  EXPECT_EQ(rows.size(), 53u);
  EXPECT_EQ(rows["ThemeSkins_2"], (Row{"text", "1,0,0,0,0,0"}));
  EXPECT_EQ(rows["GoldCount"], (Row{"integer", "500"}));
  for (const char* untouched : {"ThemeSkins_1", "ThemeSkins_3", "ThemeBalls_1", "ThemeBalls_2", "ThemeBalls_3",
                                "ThemeAnims_1", "ThemeSkins_UnlockPrices_2"}) {
    EXPECT_EQ(rows.count(untouched), 0u) << untouched;
  }

  // And the same file after the game is restarted.
  temp.Restart();
  EXPECT_EQ(DataModel::ThemeSkins_2().Value(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DataModel::GoldCount().Value(), 500);
}

}  // namespace
