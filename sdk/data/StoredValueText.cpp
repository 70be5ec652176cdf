/*
 * Rewrites raw text so that it fits on one log line. Both public functions go through Escape,
 * which copies valid UTF-8 sequences whole and turns control and malformed bytes into escapes.
 * Quoted caps the input it consumes, while OneLine passes the full size and so never cuts.
 */
#include "sdk/data/StoredValueText.h"

namespace KiteSDK {
namespace {

/// Length of the UTF-8 sequence starting at `text[i]`, or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  // Leads 0xc0 and 0xc1 could only start overlong forms of ASCII. The size test must precede the
  // loop, which reads up to text[i + length - 1].
  if (length == 0 || (length == 2 && lead < 0xc2) || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return 0;
  }
  return length;
}

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0xf]);
}

/// Escapes from the start of `text` until `limit` bytes are used; `*used` is how far it got.
std::string Escape(std::string_view text, bool quotes, std::size_t limit, std::size_t* used) {
  std::string out;
  std::size_t i = 0;
  // The limit counts input bytes and is tested only between sequences: with limit 80, a 3-byte
  // character starting at 79 is copied whole and i ends at 82.
  while (i < text.size() && i < limit) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (quotes && (c == '\\' || c == '\'')) {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20 || byte == 0x7f) {
      AppendHex(out, byte);
    } else if (const std::size_t length = Utf8Length(text, i); length == 0) {
      // Only this one byte is escaped, so decoding resumes at the very next byte.
      AppendHex(out, byte);
    } else {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
  }
  *used = i;
  return out;
}

}  // namespace

std::string StoredValueText::Quoted(std::string_view text) {
  std::size_t used = 0;
  std::string quoted = "'" + Escape(text, true, MaxShownBytes, &used) + "'";
  if (used < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes in all)";
  return quoted;
}

std::string StoredValueText::OneLine(std::string_view text) {
  std::size_t used = 0;
  return Escape(text, false, text.size(), &used);
}

}  // namespace KiteSDK
