#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// A FreeType face whose glyphs are rendered on demand as signed distance fields into atlas
/// pages, so one atlas serves every size, outlines and the 3D labels. Metrics are in pixels at
/// basePixelSize(); scale them by fontSize / basePixelSize(). Works headless (no GPU needed).
class Font {
 public:
  struct Glyph {
    bool valid = false;    // the face has this character
    float advance = 0.0f;  // pen advance
    // Quad relative to the pen on the baseline (y up), padding for the distance field included.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int page = 0;
  };

  /// The game's font: a family covering Chinese and Latin, found through fontconfig. Null (and
  /// one logged line) when the system has none.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> FromFile(const std::string& path, int faceIndex = 0);
  /// The file and face index of the first installed font matching `pattern` (fontconfig syntax)
  /// that has every character of `mustCover`.
  static std::optional<std::pair<std::string, int>> Find(const std::string& pattern, const std::u32string& mustCover);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& familyName() const { return family_; }
  const std::string& path() const { return path_; }
  float basePixelSize() const { return basePx_; }
  /// Distance-field spread in base pixels: how far outlines can reach.
  float spread() const { return spread_; }
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative
  float lineHeight() const { return lineHeight_; }
  bool HasGlyph(char32_t cp) const;
  const Glyph& GetGlyph(char32_t cp, bool bold = false);
  float Kerning(char32_t left, char32_t right) const;

  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::shared_ptr<Texture>& page(int i) const { return pages_[static_cast<std::size_t>(i)]; }

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  bool Pack(int w, int h, int& x, int& y, int& page);

  std::unique_ptr<Impl> impl_;
  std::string family_, path_;
  float basePx_ = 44.0f;
  float spread_ = 6.0f;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::shared_ptr<Texture>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  // About 300 glyphs a page at the base size; a page costs its size twice (here and in the driver),
  // so pages are added as text needs them rather than made large up front.
  static constexpr int kPageSize = 1024;
};

}  // namespace engine
