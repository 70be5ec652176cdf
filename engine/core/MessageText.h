#pragma once
// Puts text that came from a file or the command line into a message without letting raw bytes
// (control characters, binary, broken UTF-8) reach the terminal or the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class MessageText {
 public:
  /// Printable ASCII as it is, a backslash doubled, every other byte as \xNN; longer than
  /// `maxBytes` input bytes is cut with "..." after it.
  static std::string Escape(std::string_view text, std::size_t maxBytes = 40) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const std::size_t n = text.size() < maxBytes ? text.size() : maxBytes;
    for (std::size_t i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '\\') {
        out += "\\\\";
      } else if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
      } else {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
    if (text.size() > maxBytes) out += "...";
    return out;
  }
};

}  // namespace engine
