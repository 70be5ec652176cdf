#pragma once
#include <stdexcept>
#include <string>

namespace KiteSDK {

/// A text that is not the number or date-time it should be.
class ParseError : public std::runtime_error {
 public:
  explicit ParseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace KiteSDK
