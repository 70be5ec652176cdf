#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Code points of UTF-8 text; a malformed byte decodes as U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);
/// `s` without its last code point (what backspace in a text field removes).
std::string DropLastCodePoint(std::string_view s);
/// Chinese, Japanese and Korean characters, which may break a line between any two of them.
bool IsCjk(char32_t cp);

}  // namespace engine
