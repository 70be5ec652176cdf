#include "engine/render/text/Utf8.h"

namespace engine {

namespace {

// The code point at s[i] and the bytes it takes; a malformed sequence is U+FFFD of one byte.
char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t& length) {
  auto c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  length = 1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    if (i + static_cast<std::size_t>(k) >= s.size()) return 0xFFFD;
    auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((cc >> 6) != 0x2) return 0xFFFD;
    cp = (cp << 6) | (cc & 0x3F);
  }
  length = static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0, n = 0; i < s.size(); i += n) out.push_back(DecodeAt(s, i, n));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string DropLastCodePoint(std::string_view s) {
  // NOTE: found by decoding from the front, not by stepping back over continuation bytes: with
  // malformed bytes in the text (each shown as one U+FFFD) stepping back would take the stray
  // bytes and the character before them at once.
  std::size_t last = 0;
  for (std::size_t i = 0, n = 0; i < s.size(); i += n) {
    last = i;
    DecodeAt(s, i, n);
  }
  return std::string(s.substr(0, last));
}

bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

}  // namespace engine
