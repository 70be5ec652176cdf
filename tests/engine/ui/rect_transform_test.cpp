/*
 * Checks how anchors, pivots, offsets and the canvas scale turn into screen pixels on several
 * phone and tablet shapes. The fixture sets the static screen size and builds a canvas from the
 * parameter, and a test then lays out children in canvas units and compares their screen
 * rectangles with the same numbers times the scale factor. Expected values are worked out from the
 * screen size and scale, so one test body serves every shape.
 */
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct Shape {
  const char* name;
  friend void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }  // listed by name
  int width, height;
  // 0 scales by the width ratio to 1080, 1 by the height ratio to 1920. In between the ratios
  // blend by powers: for 1125 x 2436 at 0.5 they are 1.0417 and 1.2688, and the square root of
  // their product is 1.1496, not their plain average of 1.1552.
  float match;
  float expectedScale;
};

class RectTransformAtScreenShapes : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    Screen::Set(GetParam().width, GetParam().height);
    GameObject* c = world.Create("Canvas");
    c->AddComponent<RectTransform>();
    canvas = c->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = GetParam().match;
  }
  // The screen size outlives the fixture, so it is put back for tests that run later in the same
  // process.
  void TearDown() override { Screen::Set(1080, 1920); }
  // The position places the pivot relative to the anchors, and the size is added to the span
  // between them: with equal anchors it is the full size, with stretched ones a difference from
  // the parent.
  RectTransform* Child(Transform* parent, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos, Vector2 size) {
    GameObject* g = world.Create("Element");
    g->transform().SetParent(parent, false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(amin, amax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }
  World world;
  Canvas* canvas = nullptr;
};

TEST_P(RectTransformAtScreenShapes, ScalesFromTheReferenceResolution) {
  EXPECT_NEAR(canvas->scaleFactor(), GetParam().expectedScale, 1e-3);
  // The canvas always fills the screen, so its size in units changes with the shape: 1536 x 2048
  // matched by width gives 1080 x 1440 units.
  Vector2 size = canvas->size();
  EXPECT_NEAR(size.x * canvas->scaleFactor(), static_cast<float>(GetParam().width), 0.05);
  EXPECT_NEAR(size.y * canvas->scaleFactor(), static_cast<float>(GetParam().height), 0.05);
}

TEST_P(RectTransformAtScreenShapes, CornerAnchorsStayAtTheirCorners) {
  const float s = canvas->scaleFactor();
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
  // A 200 x 100 counter 40 units in from the top-right corner, pivot at its own top-right.
  auto* topRight = Child(&canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 100});
  Rect r = topRight->ScreenRect();
  EXPECT_NEAR(r.xMax(), W - 40 * s, 0.05);
  EXPECT_NEAR(r.yMax(), H - 40 * s, 0.05);
  EXPECT_NEAR(r.width, 200 * s, 0.05);
  EXPECT_NEAR(r.height, 100 * s, 0.05);
  // A button centred 200 units above the bottom edge.
  auto* bottom = Child(&canvas->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {560, 170});
  EXPECT_NEAR(bottom->screenPosition().x, W * 0.5f, 0.05);
  EXPECT_NEAR(bottom->screenPosition().y, 200 * s, 0.05);
}

TEST_P(RectTransformAtScreenShapes, StretchedElementsFollowTheScreenWithMargins) {
  const float s = canvas->scaleFactor();
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
  auto* bar = Child(&canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
  // Passing the current y back changes only the side margin and keeps the bar 120 units tall.
  bar->SetOffsetMin({30, bar->offsetMin().y});
  bar->SetOffsetMax({-30, bar->offsetMax().y});
  Rect r = bar->ScreenRect();
  EXPECT_NEAR(r.x, 30 * s, 0.05);
  EXPECT_NEAR(r.xMax(), W - 30 * s, 0.05);
  EXPECT_NEAR(r.yMax(), H, 0.05);
  EXPECT_NEAR(r.height, 120 * s, 0.05);
  // A child stretched inside it with 10 units of padding.
  auto* fill = Child(&bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  // At scale 1 the bar is 1080 - 60 = 1020 wide and the fill 1000, starting at x 40.
  Rect f = fill->ScreenRect();
  EXPECT_NEAR(f.x, r.x + 10 * s, 0.05);
  EXPECT_NEAR(f.width, r.width - 20 * s, 0.05);
}

TEST_P(RectTransformAtScreenShapes, ScaleAndRotationOfTheTransformApplyAboutThePivot) {
  const float s = canvas->scaleFactor();
  auto* e = Child(&canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  Vector2 centre = e->screenPosition();
  e->transform().SetLocalScale({2, 2, 1});
  EXPECT_NEAR(e->ScreenRect().width, 200 * s, 0.05);
  EXPECT_NEAR(e->screenPosition().x, centre.x, 0.05);
  // The scale is undone first so that the quarter turn is measured alone; ScreenRect is the
  // upright box around the turned element, so 100 x 50 becomes 50 x 100.
  e->transform().SetLocalScale({1, 1, 1});
  e->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(e->ScreenRect().width, 50 * s, 0.05);
  EXPECT_NEAR(e->ScreenRect().height, 100 * s, 0.05);
}

TEST_P(RectTransformAtScreenShapes, ScreenPositionRoundTripsThroughAnchoredPosition) {
  auto* parent = Child(&canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
  auto* e = Child(&parent->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The setter has to work back through the parent and the anchor. At scale 1 the anchor is the
  // parent's top-right corner, (500, 500), so the anchored position becomes (-179, 154).
  e->SetScreenPosition({321, 654});
  EXPECT_NEAR(e->screenPosition().x, 321, 0.05);
  EXPECT_NEAR(e->screenPosition().y, 654, 0.05);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Phones, RectTransformAtScreenShapes,
                         ::testing::Values(Shape{"iPad_4x3_matchWidth", 1536, 2048, 0.0f, 1536.0f / 1080.0f},
                                           Shape{"iPhone8_16x9", 1080, 1920, 0.0f, 1.0f},
                                           Shape{"iPhoneX_19_5x9_matchWidth", 1125, 2436, 0.0f, 1125.0f / 1080.0f},
                                           Shape{"iPad_4x3_matchHeight", 1536, 2048, 1.0f, 2048.0f / 1920.0f},
                                           Shape{"iPhoneX_19_5x9_half", 1125, 2436, 0.5f, 1.149615f}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
