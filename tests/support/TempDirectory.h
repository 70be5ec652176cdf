#pragma once
#include <filesystem>

namespace testsupport {

/// A fresh, empty directory under $TMPDIR (or /tmp), removed with everything in it when the
/// object goes. Each one is unique, so tests running in parallel never share files.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
