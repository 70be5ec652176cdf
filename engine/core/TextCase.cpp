#include "engine/core/TextCase.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr const char* kLocale = "en_US";

// Malformed UTF-8 becomes U+FFFD rather than failing: a caption must still show.
std::u16string ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  std::u16string out(utf8.size(), u'\0');  // UTF-16 never needs more units than UTF-8 bytes
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("UTF-8 to UTF-16 failed: ") + u_errorName(status));
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string ToUtf8(const std::u16string& text) {
  if (text.empty()) return {};
  std::string out(text.size() * 3, '\0');  // at most three bytes per UTF-16 unit
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(), static_cast<int32_t>(text.size()),
              &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("UTF-16 to UTF-8 failed: ") + u_errorName(status));
  out.resize(static_cast<size_t>(length));
  return out;
}

// Runs one of ICU's whole-string mappings, growing the buffer once if the first guess was short
// (full mappings can lengthen a text: "ß" -> "SS").
template <class Mapping>
std::string Map(std::string_view utf8, Mapping mapping) {
  const std::u16string in = ToUtf16(utf8);
  if (in.empty()) return {};
  std::u16string out(in.size() + 16, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        mapping(out.data(), static_cast<int32_t>(out.size()), in.data(), static_cast<int32_t>(in.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<size_t>(length), u'\0');
      continue;
    }
    if (U_FAILURE(status)) throw std::runtime_error(std::string("case mapping failed: ") + u_errorName(status));
    out.resize(static_cast<size_t>(length));
    return ToUtf8(out);
  }
  throw std::runtime_error("case mapping failed: the text kept growing");
}

bool IsMark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }
bool IsApostrophe(UChar32 c) { return c == u'\'' || c == 0x2019; }

}  // namespace

std::string TextCase::Upper(std::string_view utf8) {
  return Map(utf8, [](UChar* dest, int32_t cap, const UChar* src, int32_t n, UErrorCode* status) {
    return u_strToUpper(dest, cap, src, n, kLocale, status);
  });
}

std::string TextCase::Lower(std::string_view utf8) {
  return Map(utf8, [](UChar* dest, int32_t cap, const UChar* src, int32_t n, UErrorCode* status) {
    return u_strToLower(dest, cap, src, n, kLocale, status);
  });
}

std::string TextCase::CapitalizeWords(std::string_view utf8) {
  const std::u16string in = ToUtf16(utf8);
  std::u16string out;
  out.reserve(in.size());
  bool inWord = false;
  for (size_t i = 0; i < in.size();) {
    UChar32 c;
    U16_NEXT(in.data(), i, in.size(), c);
    const bool letter = u_isalpha(c);
    // Simple title-case mapping: one code point for one, so "ǆ" becomes "ǅ" and "ß" stays.
    const UChar32 mapped = (letter && !inWord) ? u_totitle(c) : c;
    UChar units[2];
    size_t n = 0;
    U16_APPEND_UNSAFE(units, n, mapped);
    out.append(units, n);
    inWord = letter || (inWord && (IsApostrophe(c) || u_isdigit(c) || IsMark(c)));
  }
  return ToUtf8(out);
}

}  // namespace engine
