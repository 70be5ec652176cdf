// The program's own screenshots of the splash and of the first start screen, under the X server
// that ./test provides. Both are still pictures: the splash from its first frames, the start
// screen well after the splash ended (frames are paced to at most 60 per second, so 300 frames
// are at least five seconds, past the longest splash).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "tests/support/TempDirectory.h"

namespace {

struct Rgb {
  int r, g, b;
};

class StartPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
  }
  /// Runs the game in a 540 x 960 window and loads the picture it wrote after `frames`.
  engine::PngImage Shoot(const std::string& name, int frames) {
    const std::string png = (dir_.path() / (name + ".png")).string();
    // NOTE: leak checking is off for the child: the GL driver leaves an allocation behind when it
    // is unloaded whose stack cannot be symbolised.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTDASH_BINARY) +
                            " --window 540x960 --seed 1 --quiet --screenshot " + png + " --frames " +
                            std::to_string(frames) + " --data-dir " + (dir_.path() / name).string() + " > " +
                            (dir_.path() / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << name << ".log";
    engine::PngImage image;
    std::string error;
    EXPECT_TRUE(engine::ReadPng(png, image, &error)) << error;
    return image;
  }
  /// The median colour around a point, robust to a stray edge.
  static Rgb At(const engine::PngImage& img, int x, int y) {
    std::vector<int> rs, gs, bs;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const std::uint8_t* p = img.At(std::clamp(x + dx, 0, img.width - 1), std::clamp(y + dy, 0, img.height - 1));
        rs.push_back(p[0]);
        gs.push_back(p[1]);
        bs.push_back(p[2]);
      }
    for (auto* v : {&rs, &gs, &bs}) std::nth_element(v->begin(), v->begin() + 12, v->end());
    return {rs[12], gs[12], bs[12]};
  }
  static std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
  }
  testsupport::TempDirectory dir_;
};

TEST_F(StartPictures, TheSplashShowsItsSkyItsCourtItsBarAndItsTitle) {
  const engine::PngImage img = Shoot("splash", 5);
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  const Rgb sky = At(img, 270, 30), court = At(img, 270, 945), bar = At(img, 400, 745), ball = At(img, 300, 280);
  EXPECT_TRUE(sky.b > 180 && sky.r < 80) << "the top band should be deep blue: " << Show(sky);
  EXPECT_TRUE(court.r > 180 && court.b < 90) << "the bottom band should be court orange: " << Show(court);
  EXPECT_TRUE(bar.r < 90 && bar.g < 90) << "the empty part of the loading bar should be dark: " << Show(bar);
  EXPECT_TRUE(ball.r > 200 && ball.g > 80 && ball.g < 160 && ball.b < 80)
      << "the logo ball should be orange: " << Show(ball);
  // Somewhere across the title's line there is its white lettering.
  int white = 0;
  for (int x = 40; x < 500; x += 4) {
    const std::uint8_t* p = img.At(x, 960 / 2 - 45);
    white += p[0] > 235 && p[1] > 235 && p[2] > 235;
  }
  EXPECT_GT(white, 10) << "no white title lettering across the middle";
}

TEST_F(StartPictures, TheStartScreenShowsTheLevelPillOverTheCourtAndNoSplash) {
  const engine::PngImage img = Shoot("start", 300);
  ASSERT_EQ(img.width, 540);
  const Rgb pill = At(img, 180, 150), road = At(img, 200, 560), top = At(img, 270, 20);
  EXPECT_TRUE(pill.r > 230 && pill.g > 230 && pill.b > 230) << "the level pill should be white: " << Show(pill);
  EXPECT_TRUE(road.r > road.b + 40) << "the runner's court should be warm, not the splash: " << Show(road);
  EXPECT_FALSE(top.r < 80 && top.g < 110 && top.b > 180) << "the splash's deep blue is still up: " << Show(top);
  // The level number on the pill: dark ink among the white.
  int ink = 0;
  for (int x = 200; x < 340; x += 2) {
    const std::uint8_t* p = img.At(x, 150);
    ink += p[0] < 90 && p[1] < 90;
  }
  EXPECT_GT(ink, 3) << "no level number on the pill";
}

}  // namespace
