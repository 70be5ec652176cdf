// Writes that belong together: a transaction that commits keeps all of them, on disk and in
// the entries; one that rolls back (destroyed without Commit) leaves both as before it began.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceStoreError.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::PreferenceStore;

// What the store holds of the keys the cases use, as text ("missing" for an absent key).
std::string Holds(const PreferenceStore& store) {
  std::string out;
  for (const char* key : {"CurrentLevel", "InGameLevel", "RoadMapStates", "AdsTime", "Other"})
    out += std::string(key) + "=" + (store.HasKey(key) ? store.EntryText(key) : "missing") + " ";
  return out;
}

void Seed(PreferenceStore& store) {
  store.SetInt("CurrentLevel", 4);
  store.SetInt("InGameLevel", 4);
  store.SetString("RoadMapStates", "1,1,1,1,0,0,0,0,0,0");
  store.SetFloat("AdsTime", 5.0f);
}

// The writes of one transaction, each case a different mix of kinds.
struct WriteCase {
  const char* name;
  void (*writes)(PreferenceStore&);
};
const WriteCase kWrites[] = {
    {"a level result",
     [](PreferenceStore& s) {
       s.SetString("RoadMapStates", "1,1,1,1,1,0,0,0,0,0");
       s.SetInt("CurrentLevel", 5);
       s.SetInt("InGameLevel", 5);
     }},
    {"writes, a delete and a new key",
     [](PreferenceStore& s) {
       s.SetInt("CurrentLevel", 9);
       s.DeleteKey("AdsTime");
       s.SetString("Other", "new");
       s.SetInt("CurrentLevel", 10);  // the same key twice
     }},
    {"everything deleted, then some written",
     [](PreferenceStore& s) {
       s.SetInt("InGameLevel", 7);
       s.DeleteAll();
       s.SetInt("CurrentLevel", 1);
       s.SetString("Other", "after");
     }},
};

TEST(StoreTransaction, ACommitKeepsEveryWriteAndARollbackLeavesTheStoreAsItWas) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.name);
    for (bool commit : {true, false}) {
      SCOPED_TRACE(commit ? "committed" : "rolled back");
      testsupport::TempDirectory dir;
      std::string before, inside, after;
      {
        PreferenceStore store(dir.path());
        Seed(store);
        before = Holds(store);
        {
          PreferenceStore::Transaction together(store);
          c.writes(store);
          inside = Holds(store);  // reads see the writes at once
          EXPECT_TRUE(store.InTransaction());
          if (commit) together.Commit();
        }
        EXPECT_FALSE(store.InTransaction());
        after = Holds(store);
      }
      EXPECT_NE(inside, before);
      EXPECT_EQ(after, commit ? inside : before);
      PreferenceStore reopened(dir.path());
      EXPECT_EQ(Holds(reopened), after);
      // The store goes on working as usual after either end.
      reopened.SetInt("CurrentLevel", 42);
      EXPECT_EQ(reopened.GetInt("CurrentLevel"), 42);
    }
  }
}

TEST(StoreTransaction, OneInsideAnotherJoinsItAndOneThatGivesUpTakesTheWholeBack) {
  testsupport::TempDirectory dir;
  PreferenceStore store(dir.path());
  Seed(store);
  const std::string before = Holds(store);
  {
    PreferenceStore::Transaction outer(store);
    store.SetInt("CurrentLevel", 5);
    {
      PreferenceStore::Transaction inner(store);
      store.SetInt("InGameLevel", 5);
      inner.Commit();  // joined: nothing is on disk until the outer one commits
    }
    EXPECT_TRUE(store.InTransaction());
    outer.Commit();
  }
  EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
  EXPECT_EQ(store.GetInt("InGameLevel"), 5);

  store.SetInt("CurrentLevel", 4);
  store.SetInt("InGameLevel", 4);
  {
    PreferenceStore::Transaction outer(store);
    store.SetInt("CurrentLevel", 5);
    {
      PreferenceStore::Transaction inner(store);
      store.SetInt("InGameLevel", 5);
    }  // given up: an exception on its way out, say
    EXPECT_THROW(outer.Commit(), engine::PreferenceStoreError);
  }
  EXPECT_EQ(Holds(store), before);
  PreferenceStore second(dir.path());  // another connection reads what is on disk
  EXPECT_EQ(Holds(second), before);
}

TEST(StoreTransaction, ItsWritesAreTracedOnceCommittedAndNeverWhenRolledBack) {
  testsupport::TempDirectory dir;
  PreferenceStore store(dir.path() / "store");
  const std::filesystem::path file = dir.path() / "trace.jsonl";
  engine::Trace::Open(file.string());
  {
    PreferenceStore::Transaction dropped(store);
    store.SetInt("CurrentLevel", 99);
  }
  {
    PreferenceStore::Transaction kept(store);
    store.SetInt("CurrentLevel", 1);
    store.DeleteKey("AdsTime");
    kept.Commit();
  }
  engine::Trace::Close();
  std::ifstream in(file);
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    events.push_back(j["event"].get<std::string>() + " " + j["key"].get<std::string>() +
                     (j.contains("value") ? " " + j["value"].dump() : ""));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"store CurrentLevel 1", "store-delete AdsTime"}));
}

}  // namespace
