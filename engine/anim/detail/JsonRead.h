#pragma once
// Internal to engine/anim: reading the content's JSON with errors that name the file and entry.
// Every value is checked before it is used or converted: numbers are finite and of a sane size,
// lists are no longer than the engine can play each frame.
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MessageText.h"
#include "engine/math/Vector3.h"

namespace engine::anim_detail {

using nlohmann::json;

// No authored value comes near this (metres, degrees, seconds, kilograms); anything larger is a
// typo, and keeping below it leaves room for products and sums in single precision.
constexpr double kMaxMagnitude = 1e6;
constexpr int kMaxDepth = 32;  // nesting of lists and objects

[[noreturn]] inline void Fail(std::string_view source, const std::string& where, const std::string& what) {
  // Names and texts from the file are in `where` and `what`; a control character in one (JSON
  // allows "\u001b") must not reach the terminal.
  throw std::runtime_error(std::string(source) + ": " + MessageText::EscapeControls(where) + ": " +
                           MessageText::EscapeControls(what));
}

// The parser's message without its "[json.exception.xxx.nnn] " prefix, and with any bytes of the
// file it quotes escaped.
inline std::string ParserMessage(const json::exception& e) {
  std::string_view what = e.what();
  if (auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string_view::npos)
    what.remove_prefix(close + 2);
  return MessageText::Escape(what, 300);
}

inline json Parse(std::string_view text, std::string_view source) {
  // The path of the entry being read, so that a value the parser refuses (a number too large
  // for a double, bad UTF-8) is reported at its entry and not only at a byte offset.
  struct Level {
    bool list;
    std::string key;
    std::size_t index;
  };
  std::vector<Level> path;
  auto where = [&path] {
    std::string w;
    for (const Level& l : path) {
      if (l.list) {
        w += "[" + std::to_string(l.index) + "]";
      } else if (!l.key.empty()) {
        if (!w.empty()) w += ".";
        w += MessageText::Escape(l.key);
      }
    }
    return w.empty() ? std::string("JSON") : w;
  };
  json::parser_callback_t track = [&](int depth, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (depth >= kMaxDepth) Fail(source, where(), "nested more than " + std::to_string(kMaxDepth) + " deep");
        path.push_back({event == E::array_start, "", 0});
        break;
      case E::key:
        path.back().key = parsed.get<std::string>();
        break;
      case E::object_end:
      case E::array_end:
        path.pop_back();
        if (!path.empty() && path.back().list) ++path.back().index;
        break;
      case E::value:
        if (!path.empty() && path.back().list) ++path.back().index;
        break;
    }
    return true;
  };
  try {
    return json::parse(text.begin(), text.end(), track);
  } catch (const json::exception& e) {
    Fail(source, where(), "bad JSON: " + ParserMessage(e));
  }
}

inline const json& Need(const json& obj, const char* key, std::string_view source, const std::string& where) {
  if (!obj.is_object()) Fail(source, where, "expected {...}");
  if (!obj.contains(key)) Fail(source, where, std::string("missing \"") + key + "\"");
  return obj.at(key);
}

inline void NeedObject(const json& v, std::string_view source, const std::string& where) {
  if (!v.is_object()) Fail(source, where, "expected {...}");
}

/// A list of `min` (0 or 1) to `max` entries; `one` and `many` name an entry in messages.
inline void NeedList(const json& v, std::size_t min, std::size_t max, const char* one, const char* many,
                     std::string_view source, const std::string& where) {
  if (!v.is_array() || v.size() < min)
    Fail(source, where,
         min == 0 ? std::string("expected a list") : std::string("expected a list of at least one ") + one);
  if (v.size() > max)
    Fail(source, where, std::to_string(v.size()) + " " + many + ": at most " + std::to_string(max) + " are allowed");
}

inline std::string String(const json& v, std::string_view source, const std::string& where) {
  if (!v.is_string()) Fail(source, where, "expected a text");
  return v.get<std::string>();
}

/// A number between `min` and `max`, checked as read (a double) before it becomes a float.
inline float Number(const json& v, std::string_view source, const std::string& where, double min = -kMaxMagnitude,
                    double max = kMaxMagnitude) {
  if (!v.is_number()) Fail(source, where, "expected a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < min || d > max) {
    json shown = v;
    Fail(source, where, shown.dump() + " is outside " + json(min).dump() + " to " + json(max).dump());
  }
  return static_cast<float>(d);
}

/// A whole number between `min` and `max` (2 and 2.0 are whole; 1.5 and 1e10 are refused before
/// any conversion to int).
inline int Integer(const json& v, std::string_view source, const std::string& where, int min, int max) {
  if (!v.is_number()) Fail(source, where, "expected a whole number");
  const double d = v.get<double>();
  if (!(d >= min && d <= max) || d != std::floor(d))
    Fail(source, where, v.dump() + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(d);
}

inline bool Bool(const json& v, std::string_view source, const std::string& where) {
  if (!v.is_boolean()) Fail(source, where, "expected true or false");
  return v.get<bool>();
}

inline Vector3 Vec3(const json& v, std::string_view source, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Fail(source, where, "expected [x, y, z]");
  return {Number(v[0], source, where), Number(v[1], source, where), Number(v[2], source, where)};
}

template <class T>
T Optional(const json& obj, const char* key, T fallback, std::string_view source, const std::string& where) {
  NeedObject(obj, source, where);
  if (!obj.contains(key)) return fallback;
  const json& v = obj.at(key);
  if constexpr (std::is_same_v<T, float>)
    return Number(v, source, where + "." + key);
  else if constexpr (std::is_same_v<T, bool>)
    return Bool(v, source, where + "." + key);
  else if constexpr (std::is_same_v<T, std::string>)
    return String(v, source, where + "." + key);
  else
    return Vec3(v, source, where + "." + key);
}

/// An optional number with its own range.
inline float OptionalNumber(const json& obj, const char* key, float fallback, double min, double max,
                            std::string_view source, const std::string& where) {
  NeedObject(obj, source, where);
  if (!obj.contains(key)) return fallback;
  return Number(obj.at(key), source, where + "." + key, min, max);
}

}  // namespace engine::anim_detail
