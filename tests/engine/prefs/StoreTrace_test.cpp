// Every write the store commits is one trace line with its key and its value as stored; a write
// the store refuses leaves no line, as it leaves no entry.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceStoreError.h"
#include "tests/support/TempDirectory.h"

namespace {

using nlohmann::json;

TEST(StoreTrace, EachCommittedWriteIsOneLineWithItsKeyAndValue) {
  testsupport::TempDirectory dir;
  const std::filesystem::path file = dir.path() / "trace.jsonl";
  {
    engine::PreferenceStore store(dir.path() / "store");
    // The trace opens after the store, so nothing from the store's own start can add a line; the
    // file holds just the calls below.
    engine::Trace::Open(file.string());
    store.SetInt("GoldCount", 120);
    // 5.5 has an exact binary form, so the float still equals the double 5.5 after its trip
    // through JSON text; a value such as 5.1f might not.
    store.SetFloat("AdsTime", 5.5f);
    store.SetString("RoadMapStates", "1,0,0");
    // The refused NaN has no entry in the expected list, so a line written before the check would
    // make the count six instead of five.
    EXPECT_THROW(store.SetFloat("AdsTime", std::nanf("")), engine::PreferenceStoreError);
    store.DeleteKey("GoldCount");
    store.DeleteAll();
    engine::Trace::Close();
  }
  std::ifstream in(file);
  std::vector<json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  const std::vector<json> expected = {
      {{"event", "store"}, {"key", "GoldCount"}, {"value", 120}},
      {{"event", "store"}, {"key", "AdsTime"}, {"value", 5.5}},
      {{"event", "store"}, {"key", "RoadMapStates"}, {"value", "1,0,0"}},
      {{"event", "store-delete"}, {"key", "GoldCount"}},
      {{"event", "store-delete-all"}},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    json fields = lines[i];
    // Clock fields depend on the run, so they go before the whole objects are compared; any other
    // extra field still fails.
    for (const char* clock : {"frame", "t", "gt"}) fields.erase(clock);
    EXPECT_EQ(fields, expected[i]) << "line " << i;
  }
}

}  // namespace
