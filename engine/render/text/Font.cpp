/*
 * Finds a font through fontconfig, opens it with FreeType and turns characters into distance-field
 * glyphs in atlas pages. Default joins Find and FromFile and shares one font across the process.
 * GetGlyph does its work on the first request for a character and weight: it loads the outline,
 * renders it, has Pack reserve a place, and copies the bitmap there. Later requests come from
 * glyphs_. The face's single glyph slot is overwritten by each load, so a bitmap must be copied
 * before the next.
 */
#include "engine/render/text/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face belongs to the library, so it goes first. The early returns of FromFile rely on this
  // for their clean-up.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::optional<std::pair<std::string, int>> Font::Find(const std::string& pattern, const std::u32string& mustCover) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return std::nullopt;
  // Fontconfig expects both substitutions to be applied before a pattern is sorted or matched.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  // Sorted by closeness to the pattern; FcTrue drops fonts that add no characters to those before
  // them.
  FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
  std::optional<std::pair<std::string, int>> found;
  if (set) {
    for (int i = 0; i < set->nfont && !found; ++i) {
      FcPattern* f = set->fonts[i];
      FcCharSet* cs = nullptr;
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
      if (FcPatternGetCharSet(f, FC_CHARSET, 0, &cs) != FcResultMatch) continue;
      FcPatternGetInteger(f, FC_INDEX, 0, &index);
      // One face must hold all the characters by itself. An empty `mustCover` accepts the first
      // entry that has a file and a character set.
      bool covers = std::all_of(mustCover.begin(), mustCover.end(),
                                [&](char32_t cp) { return FcCharSetHasChar(cs, static_cast<FcChar32>(cp)); });
      // `file` points into the font set, so it is copied before the set is destroyed.
      if (covers) found = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  return found;
}

std::shared_ptr<Font> Font::Default() {
  static std::weak_ptr<Font> cached;
  if (auto f = cached.lock()) return f;
  // Prefer the family the project installs; any sans face covering both scripts will do.
  auto file = Find("WenQuanYi Micro Hei:lang=zh-cn", U"中文Aa0");
  if (!file) file = Find("sans-serif:lang=zh-cn", U"中文Aa0");
  if (!file) {
    // A failed search is not remembered: each call looks again, but only the first one logs.
    static bool logged = false;
    if (!logged) Log::Error("no font covering Chinese and Latin found through fontconfig (install fonts-wqy-microhei)");
    logged = true;
    return nullptr;
  }
  auto f = FromFile(file->first, file->second);
  // NOTE: the font is kept for the process once made: every world's texts share its atlas.
  static std::shared_ptr<Font> keep;
  keep = f;
  cached = f;
  return f;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, int faceIndex) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, path.c_str(), faceIndex, &impl->face) != 0) {
    Log::Error("cannot open font " + path);
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font(std::move(impl)));
  f->path_ = path;
  FT_Face face = f->impl_->face;
  f->family_ = face->family_name ? face->family_name : "";
  // A width of 0 means the same as the height.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(f->basePx_));
  // Set before any glyph is rendered, for both of FreeType's distance-field renderers: "sdf" works
  // from outlines, "bsdf" from bitmaps.
  FT_Int spread = static_cast<FT_Int>(f->spread_);
  FT_Property_Set(f->impl_->library, "sdf", "spread", &spread);
  FT_Property_Set(f->impl_->library, "bsdf", "spread", &spread);
  // Turns font units into pixels: at 44 px and 1000 units per EM, an ascender of 880 becomes
  // 38.72.
  float scale = f->basePx_ / static_cast<float>(face->units_per_EM);
  f->ascender_ = static_cast<float>(face->ascender) * scale;
  f->descender_ = static_cast<float>(face->descender) * scale;
  f->lineHeight_ = static_cast<float>(face->height) * scale;
  // The descender is negative, so subtracting it adds its depth.
  if (f->lineHeight_ <= 0.0f) f->lineHeight_ = f->ascender_ - f->descender_;
  return f;
}

bool Font::HasGlyph(char32_t cp) const { return FT_Get_Char_Index(impl_->face, cp) != 0; }

float Font::Kerning(char32_t left, char32_t right) const {
  FT_Face face = impl_->face;
  if (!FT_HAS_KERNING(face)) return 0.0f;
  FT_Vector k;
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNFITTED, &k) != 0)
    return 0.0f;
  // FreeType counts in 1/64 pixel, and unfitted kerning keeps the fraction: -96 becomes -1.5.
  return static_cast<float>(k.x) / 64.0f;
}

// Fills a page in shelves, left to right, each as high as its tallest glyph. A 30x40 glyph
// followed by a 20x50 one lands at (0,0) and (31,0), and the next shelf starts at y 51. The spare
// pixel keeps bilinear sampling from touching a neighbour. False means the glyph is larger than a
// page.
bool Font::Pack(int w, int h, int& x, int& y, int& pageIndex) {
  if (w > kPageSize || h > kPageSize) return false;
  if (pages_.empty() || shelfX_ + w > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_;
    shelfH_ = 0;
  }
  // Only the last page is filled; earlier ones stay in place, so the page index stored in a glyph
  // remains valid.
  if (pages_.empty() || shelfY_ + h > kPageSize) {
    auto page = std::make_shared<Texture>(kPageSize, kPageSize, Texture::Format::R8);
    page->filter = Texture::Filter::Bilinear;
    page->wrap = Texture::Wrap::Clamp;
    page->name = "GlyphAtlas";
    pages_.push_back(page);
    shelfX_ = shelfY_ = shelfH_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  pageIndex = static_cast<int>(pages_.size()) - 1;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h + 1);
  return true;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, bool bold) {
  // Bit 40 lies above the 32 bits of a character, so the bold and regular keys cannot meet.
  std::uint64_t key = static_cast<std::uint64_t>(cp) | (bold ? (1ull << 40) : 0ull);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Entered before the work, so a glyph that fails below is kept as it stands and not tried again.
  // The reference outlives later insertions, as unordered_map does not move its elements.
  Glyph& g = glyphs_[key];
  FT_Face face = impl_->face;
  FT_UInt index = FT_Get_Char_Index(face, cp);
  // Index 0 is the face's missing-glyph picture, which is not drawn. A space goes on, to get an
  // advance.
  if (index == 0 && cp != U' ') return g;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return g;
  // 44 / 22 gives 2 pixels, or 128 in FreeType's 1/64 units. Only the width grows, and the advance
  // grows with it.
  float emboldenPx = bold ? basePx_ / 22.0f : 0.0f;
  if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_EmboldenXY(&face->glyph->outline, static_cast<FT_Pos>(emboldenPx * 64.0f), 0);
  g.valid = index != 0;
  g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f + emboldenPx;
  if (face->glyph->outline.n_points == 0) return g;  // a space: advance only
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return g;
  const FT_Bitmap& bm = face->glyph->bitmap;
  int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w == 0 || h == 0) return g;
  int px = 0, py = 0, pageIndex = 0;
  if (!Pack(w, h, px, py, pageIndex)) return g;
  Texture& page = *pages_[static_cast<std::size_t>(pageIndex)];
  // Atlas row 0 is the texture's bottom row; glyph bitmaps come top row first, so flip.
  for (int r = 0; r < h; ++r) {
    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
    // With h = 3 and py = 10, source row 0 goes to atlas row 12 and row 2 to row 10.
    std::uint8_t* dst = page.pixels().data() + static_cast<std::size_t>(py + (h - 1 - r)) * kPageSize + px;
    std::copy(src, src + w, dst);
  }
  page.MarkRowsChanged(py, py + h);
  // The bitmap's offsets from the pen already include the distance-field padding. With a top of 40
  // and 52 rows, y1 is 40 and y0 is -12.
  g.x0 = static_cast<float>(face->glyph->bitmap_left);
  g.y1 = static_cast<float>(face->glyph->bitmap_top);
  g.x1 = g.x0 + static_cast<float>(w);
  g.y0 = g.y1 - static_cast<float>(h);
  g.u0 = static_cast<float>(px) / kPageSize;
  g.v0 = static_cast<float>(py) / kPageSize;
  g.u1 = static_cast<float>(px + w) / kPageSize;
  g.v1 = static_cast<float>(py + h) / kPageSize;
  g.page = pageIndex;
  return g;
}

}  // namespace engine
