#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/UiMesh.h"

using namespace engine;

namespace {

// Fill amounts from outside 0..1 (a progress that overshoots, or 0 / 0) draw as an empty or
// full bar, and the geometry stays inside the rectangle.
TEST(ImageFill, AmountsOutsideZeroToOneDrawAsEmptyOrFull) {
  World world;
  auto* image = world.Create("Bar")->AddComponent<Image>();
  image->type = Image::Type::Filled;
  const Rect rect{-50, -10, 100, 20};
  struct Case {
    float set;
    float amount;
  } cases[] = {{-0.5f, 0.0f},
               {1.5f, 1.0f},
               {std::numeric_limits<float>::infinity(), 1.0f},
               {-std::numeric_limits<float>::infinity(), 0.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (Image::FillMethod method : {Image::FillMethod::Horizontal, Image::FillMethod::Radial360}) {
    image->fillMethod = method;
    for (const Case& c : cases) {
      image->SetFillAmount(c.set);
      EXPECT_EQ(image->fillAmount(), c.amount) << c.set;
      UiMesh mesh;
      image->PopulateMesh(mesh, rect);
      EXPECT_EQ(mesh.empty(), c.amount == 0.0f) << c.set;
      for (const UiVertex& v : mesh.vertices) {
        EXPECT_TRUE(rect.Contains(v.position)) << c.set << ": " << v.position.x << "," << v.position.y;
      }
    }
  }
}

// What an element reports fully opaque follows the way it draws its sprite: stretched whole,
// with the corners of a sliced one kept, narrowed to the sprite's proportions, or not at all
// while only partly filled.
TEST(ImageOpaqueParts, FollowTheWayTheSpriteIsDrawn) {
  World world;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(100, 100);
  sprite->rect = {0, 0, 100, 100};
  sprite->borderLeft = sprite->borderRight = sprite->borderBottom = sprite->borderTop = 20;
  sprite->opaque[0] = {10, 30, 80, 40};
  struct Case {
    const char* name;
    Image::Type type;
    bool preserveAspect;
    float fill;
    Rect rect;
    std::vector<Rect> expected;
  } cases[] = {
      {"stretched", Image::Type::Simple, false, 1, {0, 0, 200, 100}, {{20, 30, 160, 40}}},
      // Corners 20 wide stay 20: x 10 is inside the left one, 90 inside the right one; y 30
      // and 70 are a sixth inside the middle, which is stretched from 60 to 20.
      {"sliced", Image::Type::Sliced, false, 1, {0, 0, 300, 60}, {{10, 20 + 20.0f / 6, 280, 20 * 4.0f / 6}}},
      {"proportions kept", Image::Type::Simple, true, 1, {0, 0, 200, 100}, {{60, 30, 80, 40}}},
      {"filled whole", Image::Type::Filled, false, 1, {0, 0, 200, 100}, {{20, 30, 160, 40}}},
      {"filled part-way", Image::Type::Filled, false, 0.99f, {0, 0, 200, 100}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* image = world.Create(c.name)->AddComponent<Image>();
    image->sprite = sprite;
    image->type = c.type;
    image->preserveAspect = c.preserveAspect;
    image->SetFillAmount(c.fill);
    Rect out[2];
    const int n = image->OpaqueParts(c.rect, out);
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(out[i].x, c.expected[static_cast<std::size_t>(i)].x, 1e-3f);
      EXPECT_NEAR(out[i].y, c.expected[static_cast<std::size_t>(i)].y, 1e-3f);
      EXPECT_NEAR(out[i].width, c.expected[static_cast<std::size_t>(i)].width, 1e-3f);
      EXPECT_NEAR(out[i].height, c.expected[static_cast<std::size_t>(i)].height, 1e-3f);
    }
  }
  // A sprite that names no opaque part has none.
  auto* plain = world.Create("plain")->AddComponent<Image>();
  plain->sprite = std::make_shared<Sprite>(*sprite);
  plain->sprite->opaque[0] = {};
  Rect out[2];
  EXPECT_EQ(plain->OpaqueParts({0, 0, 10, 10}, out), 0);
}

// The built-in shapes' opaque parts are opaque in the atlas they are painted into, a few texels
// beyond as well (a coarser mip level blurs the edge inwards).
TEST(ImageOpaqueParts, TheBuiltInShapesAreOpaqueWhereTheySayTheyAre) {
  const Texture& atlas = *BuiltinSprites::Atlas();
  int shapesWithParts = 0;
  for (UiShape shape : {UiShape::Square, UiShape::RoundedPanel, UiShape::Circle, UiShape::Ring, UiShape::SoftCircle,
                        UiShape::GoldCoin, UiShape::Key}) {
    const Sprite& s = *BuiltinSprites::Get(shape);
    bool any = false;
    for (const Rect& part : s.opaque) {
      if (part.width <= 0 || part.height <= 0) continue;
      any = true;
      int transparent = 0;
      for (int y = static_cast<int>(part.yMin()) - 2; y < static_cast<int>(std::ceil(part.yMax())) + 2; ++y)
        for (int x = static_cast<int>(part.xMin()) - 2; x < static_cast<int>(std::ceil(part.xMax())) + 2; ++x)
          if (atlas.GetPixel(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y).a < 1.0f) ++transparent;
      EXPECT_EQ(transparent, 0) << "shape " << static_cast<int>(shape);
    }
    shapesWithParts += any ? 1 : 0;
  }
  // The square, the rounded panel and the disc; the ring, glows and icons have holes or soft edges.
  EXPECT_EQ(shapesWithParts, 3);
}

}  // namespace

// The shapes' atlas is cut to the rows its shapes fill: each shape, with the padding its soft
// edges bleed into, lies inside it, and little of it is left empty.
TEST(BuiltinSpritesAtlas, HoldsEveryShapeAndLittleElse) {
  const auto atlas = engine::BuiltinSprites::Atlas();
  float highest = 0.0f;
  for (int i = 0; i < static_cast<int>(engine::UiShape::Count); ++i) {
    const auto sprite = engine::BuiltinSprites::Get(static_cast<engine::UiShape>(i));
    ASSERT_EQ(sprite->texture, atlas);
    EXPECT_GE(sprite->rect.xMin(), 0.0f) << i;
    EXPECT_GE(sprite->rect.yMin(), 0.0f) << i;
    EXPECT_LE(sprite->rect.xMax(), static_cast<float>(atlas->width())) << i;
    EXPECT_LE(sprite->rect.yMax(), static_cast<float>(atlas->height())) << i;
    highest = std::max(highest, sprite->rect.yMax());
  }
  EXPECT_LT(static_cast<float>(atlas->height()), 2.0f * highest) << "an atlas twice as tall as its shapes";
  // The last shape's cell is painted: its middle is not empty.
  const auto last = engine::BuiltinSprites::Get(engine::UiShape::PlayVideo)->rect;
  EXPECT_GT(atlas->GetPixel(static_cast<int>(last.x + last.width / 2), static_cast<int>(last.y + last.height / 2)).a,
            0.5f);
}
