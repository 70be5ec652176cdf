// A painted texture fills its pixels the first time anything reads, writes or draws them, once,
// and holds the same picture as one painted at once.
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ui/BuiltinSprites.h"

using namespace engine;

namespace {
Color Checker(int x, int y) { return (x + y) % 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 0.5f); }
}  // namespace

TEST(PaintedTexture, PaintsOnceAtTheFirstReadOrWriteWhicheverItIs) {
  struct Case {
    const char* first;
    std::function<void(Texture&)> touch;
    bool writesTheCorner;  // sets (3, 3) to white
  };
  const Case cases[] = {
      {"GetPixel", [](Texture& t) { (void)t.GetPixel(1, 0); }, false},
      {"pixels()", [](Texture& t) { (void)t.pixels().size(); }, false},
      {"const pixels()", [](Texture& t) { (void)static_cast<const Texture&>(t).pixels().size(); }, false},
      {"SetPixel", [](Texture& t) { t.SetPixel(3, 3, Color::white()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    int runs = 0;
    auto t = Texture::Generate(4, 4, [&runs](int x, int y) {
      if (x == 0 && y == 0) ++runs;
      return Checker(x, y);
    });
    EXPECT_TRUE(t->paintPending());
    EXPECT_EQ(runs, 0) << "nothing painted before anything looks";
    c.touch(*t);
    EXPECT_FALSE(t->paintPending());
    EXPECT_EQ(runs, 1);
    // Painted before the touch took effect: a write lands on the painted picture.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const Color want = c.writesTheCorner && x == 3 && y == 3 ? Color::white() : Checker(x, y);
        const Color got = t->GetPixel(x, y);
        EXPECT_NEAR(got.r, want.r, 1e-6f) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 1e-6f) << x << "," << y;
        EXPECT_NEAR(got.a, want.a, 1.0f / 255.0f) << x << "," << y;
      }
    EXPECT_EQ(runs, 1) << "painted once";
  }
}

TEST(PaintedTexture, TheInterfaceAtlasHoldsItsShapesWhenRead) {
  const std::shared_ptr<Texture> atlas = BuiltinSprites::Atlas();
  // Whichever read comes first paints every shape where its sprite says it is.
  ASSERT_NE(BuiltinSprites::Get(UiShape::RoundedPanel), nullptr);
  const auto& sprite = *BuiltinSprites::Get(UiShape::RoundedPanel);
  const int cx = static_cast<int>(sprite.rect.x + sprite.rect.width / 2);
  const int cy = static_cast<int>(sprite.rect.y + sprite.rect.height / 2);
  EXPECT_GT(atlas->GetPixel(cx, cy).a, 0.5f) << "the middle of the rounded panel is filled";
  EXPECT_FALSE(atlas->paintPending());
}
