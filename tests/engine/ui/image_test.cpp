#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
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
