// Pictures made when first needed: a painted texture fills its pixels the first time anything
// reads, writes or draws them, and a mesh renderer given a maker makes its mesh when first asked;
// each once, and the same as if made at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/BuiltinSprites.h"

using namespace engine;

namespace {
// Odd x + y gives opaque red, even gives blue at half alpha. (3, 3) sums to 6, so the paint makes
// it blue, and a white pixel written there can't be mistaken for the painted one.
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
    // The painter counts only its call for (0, 0), so runs goes up once per full pass over the 4 x
    // 4 pixels, not sixteen times. It holds runs by reference, so runs is declared before the
    // texture and outlives it.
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
        // Alpha is allowed one 8-bit step: 0.5 falls at 127.5 of 255, between two levels, while
        // red and blue are 0 or 1 and come back exactly.
        EXPECT_NEAR(got.a, want.a, 1.0f / 255.0f) << x << "," << y;
      }
    // The sixteen GetPixel calls above were reads too, and none of them may start another pass.
    EXPECT_EQ(runs, 1) << "painted once";
  }
}

TEST(PaintedTexture, TheInterfaceAtlasHoldsItsShapesWhenRead) {
  const std::shared_ptr<Texture> atlas = BuiltinSprites::Atlas();
  // Whichever read comes first paints every shape where its sprite says it is.
  ASSERT_NE(BuiltinSprites::Get(UiShape::RoundedPanel), nullptr);
  const auto& sprite = *BuiltinSprites::Get(UiShape::RoundedPanel);
  // The sprite's rect is in atlas pixels; halves are cut off, so x 10 and width 5 would give
  // column 12, still inside the shape.
  const int cx = static_cast<int>(sprite.rect.x + sprite.rect.width / 2);
  const int cy = static_cast<int>(sprite.rect.y + sprite.rect.height / 2);
  EXPECT_GT(atlas->GetPixel(cx, cy).a, 0.5f) << "the middle of the rounded panel is filled";
  EXPECT_FALSE(atlas->paintPending());
}

TEST(MadeOnFirstAsk, AMeshRendererMakesItsMeshOnceWhenItsMeshOrBoundsAreFirstAskedFor) {
  struct Case {
    const char* first;
    std::function<void(const MeshRenderer&)> ask;
  };
  const Case cases[] = {
      {"mesh()", [](const MeshRenderer& r) { (void)r.mesh(); }},
      {"drawnMesh()", [](const MeshRenderer& r) { (void)r.drawnMesh(); }},
      {"bounds()", [](const MeshRenderer& r) { (void)r.bounds(); }},
      {"WorldBounds()",
       [](const MeshRenderer& r) {
         Vector3 mn, mx;
         (void)r.WorldBounds(mn, mx);
       }},
  };
  // Each case builds its own world and renderer, so the call under test really is the first to
  // ask.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    World world;
    GameObject* g = world.Create("road");
    g->transform().SetPosition({10, 0, 0});
    int made = 0;
    // Adding the component to an active object must not call the maker by itself; the count is
    // still 0 afterwards.
    auto* r = g->AddComponent<MeshRenderer>(
        [&made] {
          ++made;
          return MeshFactory::Box();
        },
        Material::Create(Color::white(), ShaderKind::Lit, "m"));
    EXPECT_EQ(made, 0) << "nothing made before anything asks";
    EXPECT_TRUE(r->meshPending());
    c.ask(*r);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(r->meshPending());
    // From here on the mesh exists: these further asks must reuse it, which the last count checks.
    ASSERT_NE(r->mesh(), nullptr);
    const Bounds b = r->bounds();
    // The box is one unit wide about its own origin and the object stands at x = 10, so it spans
    // 9.5 to 10.5.
    EXPECT_NEAR(b.min.x, 9.5f, 1e-5f) << "the bounds are the made mesh's, where the object stands";
    EXPECT_NEAR(b.max.x, 10.5f, 1e-5f);
    EXPECT_EQ(made, 1) << "made once";
  }
}
