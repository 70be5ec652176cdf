/*
 * Splits marked-up text into runs of one style each. Parse walks the text byte by byte and hands
 * each '<' to ReadTag; a tag it accepts changes the current style, and anything else stays as
 * visible text. Open sizes and colours are kept on stacks, bold and italic as depth counters. Text
 * gathers in `pending` until a style change flushes it, so the flush has to come before the
 * change. StripTags uses the same parser and therefore removes exactly the tags that Parse would
 * hide.
 */
#include "engine/render/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which bytes of non-ASCII text can be where char is
  // signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips spaces and both kinds of quote in any mix, so a quoted "red" gives red. The result is a
// view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Style {
  float size;
  Color color;
  bool bold, italic;
};

// One tag at text[pos] == '<'. Returns its length when it is a known, well-formed tag.
enum class TagKind { Size, Color, Bold, Italic, Break };
// `length` counts both angle brackets, so Parse can step right over the tag.
struct Tag {
  TagKind kind;
  bool closing;
  std::string value;
  std::size_t length;
};

std::optional<Tag> ReadTag(std::string_view text, std::size_t pos) {
  std::size_t end = text.find('>', pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view inner = text.substr(pos + 1, end - pos - 1);
  // A second '<' before the '>' means this one is plain text: in "a < b <b>" the first is shown
  // and the real tag is still found later.
  if (inner.empty() || inner.find('<') != std::string_view::npos) return std::nullopt;
  Tag tag{TagKind::Bold, false, {}, end - pos + 1};
  if (inner.front() == '/') {
    tag.closing = true;
    inner.remove_prefix(1);
  }
  std::string_view name = inner, value;
  if (auto eq = inner.find('='); eq != std::string_view::npos) {
    name = inner.substr(0, eq);
    value = Trim(inner.substr(eq + 1));
  }
  std::string n = Lower(Trim(name));
  if (n == "size")
    tag.kind = TagKind::Size;
  else if (n == "color" || n == "colour")
    tag.kind = TagKind::Color;
  else if (n == "b")
    tag.kind = TagKind::Bold;
  else if (n == "i")
    tag.kind = TagKind::Italic;
  else if (n == "br")
    tag.kind = TagKind::Break;
  else
    return std::nullopt;
  bool takesValue = tag.kind == TagKind::Size || tag.kind == TagKind::Color;
  if (tag.closing) {
    // A closing tag takes no value, and a break has no closing form.
    if (!value.empty() || tag.kind == TagKind::Break) return std::nullopt;
  } else if (takesValue == value.empty()) {
    // Rejects a missing value as well as an unwanted one, such as <size> and <b=1>.
    return std::nullopt;
  }
  tag.value = std::string(value);
  return tag;
}

// A percentage is of the base size, a signed number is added to the current size, and a bare
// number stands as it is. With base 20 and current 30, "150%" gives 30, "+4" gives 34 and "12"
// gives 12.
std::optional<float> ParseSize(std::string_view v, float base, float current) {
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  bool relative = !v.empty() && (v.front() == '+' || v.front() == '-');
  bool minus = !v.empty() && v.front() == '-';
  // from_chars does not accept a leading plus, so the sign is taken off and applied at the end.
  if (relative) v.remove_prefix(1);
  float number = 0.0f;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
  // The whole value must be a number; "12px" is refused because characters are left over.
  if (ec != std::errc() || ptr != v.data() + v.size() || v.empty()) return std::nullopt;
  if (percent) return base * number / 100.0f;
  if (relative) return current + (minus ? -number : number);
  return number;
}

}  // namespace

// Takes #rgb, #rrggbb, #rrggbbaa or a listed name in either case. `out` is written only on
// success.
bool RichText::ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    int d[8] = {};
    if (v.size() != 3 && v.size() != 6 && v.size() != 8) return false;
    for (std::size_t i = 0; i < v.size(); ++i)
      if ((d[i] = Hex(v[i])) < 0) return false;
    if (v.size() == 3) {
      // Times 17 doubles the digit: f becomes 255 and 8 becomes 136, the same as ff and 88.
      out = {d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1.0f};
    } else {
      // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.502.
      auto byte = [&](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
      out = {byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : 1.0f};
    }
    return true;
  }
  static const struct {
    const char* name;
    Color color;
  } names[] = {{"white", Color::white()},       {"black", Color::black()},
               {"red", Color::red()},           {"green", Color::green()},
               {"blue", Color::blue()},         {"yellow", Color(1, 1, 0)},
               {"orange", Color(1, 0.647f, 0)}, {"purple", Color(0.627f, 0.125f, 0.941f)},
               {"grey", Color::gray()},         {"gray", Color::gray()},
               {"cyan", Color(0, 1, 1)},        {"magenta", Color(1, 0, 1)}};
  std::string n = Lower(v);
  for (const auto& e : names)
    if (n == e.name) {
      out = e.color;
      return true;
    }
  return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, Color baseColor, bool richText) {
  std::vector<TextRun> runs;
  if (!richText) {
    if (!text.empty()) runs.push_back({std::string(text), baseSize, baseColor, false, false});
    return runs;
  }
  // The base values at the bottom are not popped, so back() is valid throughout.
  std::vector<float> sizes{baseSize};
  std::vector<Color> colors{baseColor};
  int bold = 0, italic = 0;
  std::string pending;
  // Closes the pending text under the style it was read in. A neighbour of equal style is extended
  // instead, so a stray </b> between "a" and "b" still gives the single run "ab".
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run{pending, sizes.back(), colors.back(), bold > 0, italic > 0};
    if (!runs.empty() && runs.back().size == run.size && runs.back().color == run.color &&
        runs.back().bold == run.bold && runs.back().italic == run.italic)
      runs.back().text += run.text;
    else
      runs.push_back(std::move(run));
    pending.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (auto tag = ReadTag(text, i)) {
        bool ok = true;
        switch (tag->kind) {
          case TagKind::Size:
            if (tag->closing) {
              // A closing tag with nothing open changes nothing, yet it is still swallowed and not
              // shown.
              if (sizes.size() > 1) {
                flush();
                sizes.pop_back();
              }
            } else if (auto s = ParseSize(tag->value, baseSize, sizes.back())) {
              flush();
              // A relative size can fall below zero: "-50" at size 20 gives -30, which becomes 0.
              sizes.push_back(std::max(0.0f, *s));
            } else {
              ok = false;
            }
            break;
          case TagKind::Color: {
            Color c;
            if (tag->closing) {
              if (colors.size() > 1) {
                flush();
                colors.pop_back();
              }
            } else if (ParseColor(tag->value, c)) {
              flush();
              colors.push_back(c);
            } else {
              ok = false;
            }
            break;
          }
          case TagKind::Bold:
            flush();
            // Counting lets bold tags nest: the inner </b> leaves the outer one in force. Stopping
            // at 0 keeps a stray closing tag from cancelling a later opening one.
            bold = std::max(0, bold + (tag->closing ? -1 : 1));
            break;
          case TagKind::Italic:
            flush();
            italic = std::max(0, italic + (tag->closing ? -1 : 1));
            break;
          case TagKind::Break:
            // The style stays the same, so no flush is needed.
            pending += '\n';
            break;
        }
        if (ok) {
          i += tag->length;
          continue;
        }
      }
    }
    // Reached for ordinary bytes and for a '<' that starts no usable tag. UTF-8 characters pass
    // whole, since none of their later bytes equals '<'.
    pending += text[i];
    ++i;
  }
  flush();
  return runs;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  // Size and colour here are placeholders, as only the text is kept. Breaks come out as newlines.
  for (const TextRun& r : Parse(text, 1.0f, Color::white(), true)) out += r.text;
  return out;
}

}  // namespace engine
