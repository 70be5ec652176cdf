#pragma once
// Internal to engine/anim: reading the content's JSON with errors that name the file and entry.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine::anim_detail {

using nlohmann::json;

[[noreturn]] inline void Fail(std::string_view source, const std::string& where, const std::string& what) {
  throw std::runtime_error(std::string(source) + ": " + where + ": " + what);
}

inline json Parse(std::string_view text, std::string_view source) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    Fail(source, "JSON", e.what());
  }
}

inline const json& Need(const json& obj, const char* key, std::string_view source, const std::string& where) {
  if (!obj.is_object() || !obj.contains(key)) Fail(source, where, std::string("missing \"") + key + "\"");
  return obj.at(key);
}

inline std::string String(const json& v, std::string_view source, const std::string& where) {
  if (!v.is_string()) Fail(source, where, "expected a text");
  return v.get<std::string>();
}

inline float Number(const json& v, std::string_view source, const std::string& where) {
  if (!v.is_number()) Fail(source, where, "expected a number");
  return v.get<float>();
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

}  // namespace engine::anim_detail
