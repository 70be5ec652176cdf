#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// A preference store that cannot do what was asked: the disk refused a write, the folder cannot
/// be created, or no store is open. Never thrown for a missing entry (that reads as 0 / 0.0 / "").
class PreferenceStoreError : public std::runtime_error {
 public:
  explicit PreferenceStoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
