#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
