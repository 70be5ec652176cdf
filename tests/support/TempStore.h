#pragma once
#include <filesystem>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDirectory.h"

namespace testsupport {

/// A preference store for one test: opened as the current store in a fresh temporary directory,
/// with the data catalogue and its value cache forgotten when it opens and when it goes.
class TempStore {
 public:
  TempStore();
  ~TempStore();
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  /// Ends the "process" and starts it again over the same file: the catalogue and the cache are
  /// forgotten, the store is closed and opened again. The next catalogue use rebuilds it from
  /// what the earlier run wrote.
  void Restart();

  engine::PreferenceStore& store() const { return engine::PreferenceStore::Current(); }
  const std::filesystem::path& directory() const { return dir_.path(); }
  std::filesystem::path file() const { return dir_.path() / std::string(engine::PreferenceStore::FileName); }

 private:
  TempDirectory dir_;
};

}  // namespace testsupport
