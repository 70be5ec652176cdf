#pragma once
// Reads a whole input file (a touch script, a content file) with the checks every such read
// needs: only a regular file (or a symlink to one) is read, never a directory, FIFO or device,
// and never more than a set number of bytes, so a wrong path cannot hang or exhaust the program.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class BoundedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BoundedFile {
 public:
  /// The file's bytes. `what` names the kind of file in messages ("touch script"); a refusal
  /// throws BoundedFileError saying what the path is and what was expected.
  static std::string Read(const std::string& path, std::size_t maxBytes, std::string_view what);
  /// "12 MiB", "512 KiB" or "300 bytes", for messages about limits.
  static std::string SizeText(std::size_t bytes);
};

}  // namespace engine
