// Where the scene drawn for the screen is hidden by the interface, in the scene's own pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/HiddenPixels.h"

using namespace engine;

namespace {

TEST(HiddenPixels, StayInsideWhatTheInterfaceCoversAtTheScenesSize) {
  struct Case {
    const char* name;
    std::vector<PixelRect> opaque;  // window pixels of a 540 x 960 window
    int targetW, targetH, inset;
    std::vector<PixelRect> expected;
  } cases[] = {
      {"the window's own size", {{100, 200, 50, 40}}, 540, 960, 0, {{100, 200, 50, 40}}},
      // At half size a scene pixel is two window pixels: only the ones wholly inside count.
      {"half size", {{101, 200, 50, 41}}, 270, 480, 0, {{51, 100, 24, 20}}},
      {"kept inside", {{100, 200, 50, 40}}, 540, 960, 5, {{105, 205, 40, 30}}},
      {"too small for the inset", {{100, 200, 10, 40}}, 540, 960, 5, {}},
      {"cut at the edge", {{-20, 940, 100, 100}}, 540, 960, 0, {{0, 940, 80, 20}}},
      {"several", {{0, 0, 10, 10}, {20, 20, 10, 10}}, 540, 960, 1, {{1, 1, 8, 8}, {21, 21, 8, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelRect> out = {{1, 2, 3, 4}};  // replaced
    HiddenPixels(c.opaque, 540, 960, c.targetW, c.targetH, c.inset, out);
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
