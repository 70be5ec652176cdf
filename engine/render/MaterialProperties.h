/*
 * Stores shader values as a list of name and variant pairs, found by linear search. Setters go
 * through one replace-or-append step, which keeps names unique, and typed lookups report a value
 * only when the stored type matches. Equality relies on that uniqueness.
 */
#pragma once
// Named shader values ("_Color", "_GrayscaleAmount", "_MainTex", ...) shared by Material and
// MaterialPropertyBlock. A handful of entries per material, so a flat list beats a map.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture;

class MaterialProperties {
 public:
  using Value = std::variant<float, Color, std::shared_ptr<Texture>>;

  void SetFloat(std::string_view name, float v) { Set(name, v); }
  void SetColor(std::string_view name, Color c) { Set(name, c); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Set(name, std::move(t)); }
  std::optional<float> FindFloat(std::string_view name) const { return Find<float>(name); }
  std::optional<Color> FindColor(std::string_view name) const { return Find<Color>(name); }
  std::shared_ptr<Texture> FindTexture(std::string_view name) const {
    auto t = Find<std::shared_ptr<Texture>>(name);
    return t ? *t : nullptr;
  }
  // True for a value of whatever type, even a null texture, so a typed lookup of the same name may
  // still come back empty.
  bool Has(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return true;
    return false;
  }
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  bool operator==(const MaterialProperties& o) const;

 private:
  struct Entry {
    std::string name;
    Value value;
  };
  // Replacing the whole variant lets a name change type: a float set over a colour leaves no
  // colour to find.
  void Set(std::string_view name, Value v) {
    for (auto& e : entries_)
      if (e.name == name) {
        e.value = std::move(v);
        return;
      }
    entries_.push_back({std::string(name), std::move(v)});
  }
  template <class T>
  std::optional<T> Find(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name)
        if (const T* p = std::get_if<T>(&e.value)) return *p;
    return std::nullopt;
  }
  std::vector<Entry> entries_;
};

// Order does not matter: with equal sizes and unique names, finding every entry here in the other
// list is enough. Textures compare by pointer, not by content.
inline bool MaterialProperties::operator==(const MaterialProperties& o) const {
  if (entries_.size() != o.entries_.size()) return false;
  for (const auto& e : entries_) {
    bool found = false;
    for (const auto& f : o.entries_)
      if (f.name == e.name) {
        found = f.value == e.value;
        break;
      }
    if (!found) return false;
  }
  return true;
}

}  // namespace engine
