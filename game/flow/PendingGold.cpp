/*
 * Keeps one saved amount whose presence, not its value, marks gold as still to be booked.
 */
#include "game/flow/PendingGold.h"

#include "engine/core/Trace.h"
#include "sdk/data/DataManipulation.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataManipulation;
using KiteSDK::DataModel;

void PendingGold::Set(int gold) { DataManipulation::Save(kKey, gold); }

bool PendingGold::Has() { return DataManipulation::HasKey(kKey); }

int PendingGold::Book(int otherwise, const std::string& why) {
  // With 30 pending and `otherwise` 10, 30 is booked; a pending 0 books 0. The amount is read
  // before the entry is dropped and captured by value.
  const int gold = Has() ? DataManipulation::GetData<int>(kKey, 0) : otherwise;
  DataManipulation::SaveTogether([gold] {
    DataModel::GoldCount().SetValue(DataModel::GoldCount().Value() + gold);
    if (Has()) DataManipulation::ResetData(kKey);
  });
  if (engine::Trace::On())
    engine::Trace::Event("gold").Int("amount", gold).Int("total", DataModel::GoldCount().Value()).Str("for", why);
  return gold;
}

void PendingGold::Drop() {
  if (Has()) DataManipulation::ResetData(kKey);
}
