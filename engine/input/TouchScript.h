#pragma once
// A script of touches for headless runs, so tests and the bot can steer. One event per line:
//
//   # time(s)  x(px)  y(px)  phase  [finger]
//   0.50       540    400    down
//   0.60       600    400    move
//   0.70       600    400    up
//
// Times are seconds since the start of the run, non-decreasing; positions are pixels with the
// origin at the bottom-left; phase is down, move or up; finger defaults to 0. Blank lines and
// text after '#' are ignored. Numbers are plain decimals (no hexadecimal, no "inf"); a bad line
// is refused with "file:line: why", and a file larger than 32 MiB, or one that is not a regular
// file, is refused before it is read.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct TouchEvent {
  enum class Phase { Down, Move, Up };
  double time = 0.0;
  Vector2 position;
  Phase phase = Phase::Down;
  int finger = 0;
};

class TouchScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TouchScript {
 public:
  /// Fingers are numbered 0 and up; -1 is Input's "no finger" and never a script's.
  static constexpr long long kMaxFinger = 2147483647;
  TouchScript() = default;
  explicit TouchScript(std::vector<TouchEvent> events);
  /// Parses script text; `source` names it in error messages ("touches.txt:3: ...").
  static TouchScript Parse(const std::string& text, const std::string& source = "touch script");
  static TouchScript Load(const std::string& path);

  /// Sends to engine::Input every event with a time up to `now` not sent yet.
  void Feed(double now);
  bool Finished() const { return next_ >= events_.size(); }
  const std::vector<TouchEvent>& events() const { return events_; }

 private:
  std::vector<TouchEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace engine
