#include "engine/input/TouchScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {

TouchScript::TouchScript(std::vector<TouchEvent> events) : events_(std::move(events)) {}

TouchScript TouchScript::Parse(const std::string& text, const std::string& source) {
  std::vector<TouchEvent> events;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  double lastTime = 0.0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string first;
    if (!(fields >> first)) continue;
    auto fail = [&](const std::string& why) {
      throw TouchScriptError(source + ":" + std::to_string(lineNo) + ": " + why);
    };
    TouchEvent e;
    std::string phase;
    try {
      std::size_t used = 0;
      e.time = std::stod(first, &used);
      // NOTE: stod reads "nan" and "inf"; a NaN time would pass the order checks below and
      // hold back every later event for good.
      if (used != first.size() || !std::isfinite(e.time)) fail("bad time '" + first + "'");
    } catch (const std::logic_error&) {
      fail("bad time '" + first + "'");
    }
    if (!(fields >> e.position.x >> e.position.y)) fail("expected: time x y down|move|up [finger]");
    if (!(fields >> phase)) fail("missing phase (down, move or up)");
    if (phase == "down")
      e.phase = TouchEvent::Phase::Down;
    else if (phase == "move")
      e.phase = TouchEvent::Phase::Move;
    else if (phase == "up")
      e.phase = TouchEvent::Phase::Up;
    else
      fail("unknown phase '" + phase + "' (down, move or up)");
    if (!(fields >> e.finger)) e.finger = 0;
    std::string extra;
    if (fields.clear(), fields >> extra) fail("unexpected '" + extra + "'");
    if (e.time < 0.0) fail("time must not be negative");
    if (e.time < lastTime) fail("times must not go backwards");
    lastTime = e.time;
    events.push_back(e);
  }
  return TouchScript(std::move(events));
}

TouchScript TouchScript::Load(const std::string& path) {
  std::ifstream f(path);
  if (!f) throw TouchScriptError("cannot read touch script '" + path + "'");
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), path);
}

void TouchScript::Feed(double now) {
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
