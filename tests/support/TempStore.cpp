/*
 * Unloads the data catalogue before every switch of the store, so that values cached from one
 * store never show up in the next.
 */
#include "tests/support/TempStore.h"

#include "sdk/data/DataModel.h"

namespace testsupport {

TempStore::TempStore() {
  KiteSDK::DataModel::Unload();
  engine::PreferenceStore::Open(dir_.path());
}

TempStore::~TempStore() {
  KiteSDK::DataModel::Unload();
  engine::PreferenceStore::Close();
}

void TempStore::Restart() {
  KiteSDK::DataModel::Unload();
  engine::PreferenceStore::Close();
  engine::PreferenceStore::Open(dir_.path());
}

}  // namespace testsupport
