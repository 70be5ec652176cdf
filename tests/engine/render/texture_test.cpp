// Textures drawn by code are painted when something needs their pixels, not when they are made,
// and an edit from outside keeps its pixels for good. The GPU side (let go after the upload,
// painted again for a new context) is in tests/engine/platform/sdl/gl_resources_test.cpp.
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/math/Color.h"

using namespace engine;

namespace {

TEST(PaintedTexture, IsPaintedWhenFirstReadAndEditsMakeItKeepItsPixels) {
  int calls = 0;
  auto t = Texture::Generate(4, 2, [&calls](int x, int) {
    ++calls;
    return x % 2 ? Color::white() : Color::black();
  });
  EXPECT_TRUE(t->painted());
  EXPECT_EQ(calls, 0) << "nothing is painted before it is needed";
  EXPECT_EQ(t->heldBytes(), 0u);

  EXPECT_EQ(t->GetPixel(1, 0), Color::white());
  EXPECT_EQ(t->GetPixel(2, 1), Color::black());
  EXPECT_EQ(calls, 8) << "one pass over its pixels";
  EXPECT_EQ(t->pixels().size(), 4u * 2u * 4u);

  t->SetPixel(0, 0, Color(1, 0, 0, 1));
  EXPECT_FALSE(t->painted()) << "an edited texture is a plain one, whose edits are not painted over";
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t->GetPixel(1, 0), Color::white()) << "the painted picture stays under the edit";
  EXPECT_EQ(calls, 8);
}

}  // namespace
