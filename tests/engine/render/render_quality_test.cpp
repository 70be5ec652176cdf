/*
 * Checks how a quality tier is chosen: from the driver's renderer string, from a tier's name, or
 * from an explicit request that wins over the driver.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderQuality.h"

using namespace engine;

namespace {

// The last row also contains "LLVM" yet is real hardware, so matching on that word alone would
// wrongly give it Low.
TEST(RenderQualityTest, SoftwareRasterisersGetTheLightTier) {
  struct Case {
    const char* renderer;
    QualityTier tier;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", QualityTier::Low},
      {"softpipe", QualityTier::Low},
      {"Software Rasterizer", QualityTier::Low},
      {"Mesa swrast", QualityTier::Low},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", QualityTier::High},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", QualityTier::High},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderQuality::ForRenderer(c.renderer), c.tier) << c.renderer;
}

TEST(RenderQualityTest, TheFlagsNamesAndARequestOverrideTheDriversChoice) {
  EXPECT_EQ(RenderQuality::Parse("low"), QualityTier::Low);
  EXPECT_EQ(RenderQuality::Parse("medium"), QualityTier::Medium);
  EXPECT_EQ(RenderQuality::Parse("high"), QualityTier::High);
  // "auto" parses to the same nullopt as an unknown name, and requesting nullopt hands the choice
  // back to the driver.
  EXPECT_EQ(RenderQuality::Parse("auto"), std::nullopt);
  EXPECT_EQ(RenderQuality::Parse("ultra"), std::nullopt);
  for (QualityTier t : {QualityTier::Low, QualityTier::Medium, QualityTier::High})
    EXPECT_EQ(RenderQuality::Parse(RenderQuality::Name(t)), t);

  // The renderer name and the request outlive this test, so both are put back at the end; EXPECT
  // failures don't return early, so that still happens.
  const std::string before = GraphicsDevice::rendererName();
  GraphicsDevice::SetRendererName("llvmpipe (LLVM 15.0.6, 256 bits)");
  RenderQuality::Request(std::nullopt);
  EXPECT_EQ(RenderQuality::Current(), QualityTier::Low);
  RenderQuality::Request(QualityTier::High);
  EXPECT_EQ(RenderQuality::Current(), QualityTier::High);
  RenderQuality::Request(std::nullopt);
  GraphicsDevice::SetRendererName(before);
}

}  // namespace
