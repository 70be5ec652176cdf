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

  /// Only control characters (and DEL) as \xNN, everything else as it is: for text already known
  /// to be UTF-8 (a JSON string), so that names in other scripts stay readable.
  static std::string EscapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c >= 0x20 && c != 0x7F) {
        out += ch;
      } else {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
    return out;
  }
};

}  // namespace engine
