/*
 * Reads a text of timed touches into a list and replays it into Input as the clock advances. Load
 * fetches the file and hands it to Parse, which checks each line and throws at the first bad one,
 * so a script is taken whole or not at all. Feed then walks the list with next_, which only moves
 * forward. It stops at the first event still in the future, so the list must be in time order.
 */
#include "engine/input/TouchScript.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "engine/core/BoundedFile.h"
#include "engine/core/MessageText.h"
#include "engine/input/Input.h"

namespace engine {

// Events given directly are not checked here; the caller must supply them in time order, as Parse
// does.
TouchScript::TouchScript(std::vector<TouchEvent> events) : events_(std::move(events)) {}

namespace {

// A script holds a few events per second of play; this is room for hours of them, and keeps a
// wrong path (a device, a disk image) from being read into memory.
constexpr std::size_t kMaxScriptBytes = 32u << 20;
// The error messages in Parse spell out this limit and the next one as digits, so they must change
// together.
constexpr double kMaxTime = 1e7;        // seconds, as for --seconds
constexpr float kMaxCoordinate = 1e6f;  // pixels either way of the origin

// Splits at spaces, tabs and a carriage return (a script saved on Windows).
std::vector<std::string_view> Fields(std::string_view line) {
  // The pieces are views into the caller's text and are valid only as long as it is.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    std::size_t j = i;
    while (j < line.size() && !blank(line[j])) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Plain decimal numbers only: from_chars takes no hexadecimal, no leading '+' and no spaces,
// and the whole field must be the number.
template <class T>
bool Decimal(std::string_view text, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan", so isfinite turns them away; the range checks in Parse
    // could not catch a NaN, as comparisons with it are false. Exponents such as 1e3 are accepted.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
  } else {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}

}  // namespace

TouchScript TouchScript::Parse(const std::string& text, const std::string& source) {
  std::vector<TouchEvent> events;
  std::size_t lineStart = 0;
  int lineNo = 0;
  double lastTime = 0.0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    // A last line without a newline is still read; lineStart then passes the end and the loop
    // stops.
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string_view line(text.data() + lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    // Counted before blank lines are skipped, so error messages match the line numbers in an
    // editor.
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> f = Fields(line);
    if (f.empty()) continue;
    // It throws, so the code after each check can rely on that check having passed.
    auto fail = [&](const std::string& why) {
      throw TouchScriptError(source + ":" + std::to_string(lineNo) + ": " + why);
    };
    auto quoted = [](std::string_view field) { return "'" + MessageText::Escape(field) + "'"; };
    TouchEvent e;
    if (!Decimal(f[0], e.time)) fail("bad time " + quoted(f[0]) + " (seconds, a plain decimal number)");
    if (f.size() < 4) fail("expected: time x y down|move|up [finger]");
    if (!Decimal(f[1], e.position.x) || !Decimal(f[2], e.position.y))
      fail("bad position " + quoted(f[1]) + " " + quoted(f[2]) + " (pixels, plain decimal numbers)");
    if (std::fabs(e.position.x) > kMaxCoordinate || std::fabs(e.position.y) > kMaxCoordinate)
      fail("position is more than 1000000 pixels from the origin");
    if (f[3] == "down")
      e.phase = TouchEvent::Phase::Down;
    else if (f[3] == "move")
      e.phase = TouchEvent::Phase::Move;
    else if (f[3] == "up")
      e.phase = TouchEvent::Phase::Up;
    else
      fail("unknown phase " + quoted(f[3]) + " (down, move or up)");
    if (f.size() >= 5) {
      // Parsed wider than int so that 2147483648 reaches the message about the largest finger, and
      // the cast below cannot overflow.
      long long finger = 0;
      if (!Decimal(f[4], finger))
        fail("bad finger " + quoted(f[4]) + " (a whole number from 0 to " + std::to_string(kMaxFinger) + ")");
      if (finger < 0) fail("bad finger " + quoted(f[4]) + ": fingers are 0 or more (-1 stands for no finger)");
      if (finger > kMaxFinger)
        fail("bad finger " + quoted(f[4]) + ": the largest finger is " + std::to_string(kMaxFinger));
      e.finger = static_cast<int>(finger);
    }
    if (f.size() > 5) fail("unexpected " + quoted(f[5]));
    if (e.time < 0.0) fail("time must not be negative");
    if (e.time > kMaxTime) fail("time must be at most 10000000 seconds");
    // Equal times are allowed, and such events keep their order in the script.
    if (e.time < lastTime) fail("times must not go backwards");
    lastTime = e.time;
    events.push_back(e);
  }
  return TouchScript(std::move(events));
}

TouchScript TouchScript::Load(const std::string& path) {
  try {
    return Parse(BoundedFile::Read(path, kMaxScriptBytes, "touch script"), path);
  } catch (const BoundedFileError& e) {
    throw TouchScriptError(e.what());
  }
}

void TouchScript::Feed(double now) {
  // The small allowance absorbs rounding in a summed clock: ten steps of 0.1 give
  // 0.9999999999999999, which still releases an event at 1.0. A long step sends several events in
  // one call, oldest first.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const TouchEvent& e = events_[next_++];
    switch (e.phase) {
      case TouchEvent::Phase::Down:
        Input::PointerDown(e.finger, e.position);
        break;
      case TouchEvent::Phase::Move:
        Input::PointerMove(e.finger, e.position);
        break;
      case TouchEvent::Phase::Up:
        Input::PointerUp(e.finger, e.position);
        break;
    }
  }
}

}  // namespace engine
