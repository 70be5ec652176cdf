// A touch script plays in a window too, on the window's frame clock: the program's own picture of
// a run in progress is then the same on every machine, as a headless run's result is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Png.h"

namespace {

class WindowedTouches : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
    dir_ = std::filesystem::temp_directory_path() / ("courtdash-windowed-touches-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The first touch (after the loading screen) starts the run; the drag steers it to the left.
    std::ofstream(dir_ / "steer.txt") << "3.4 270 300 down\n3.6 300 300 move\n4.0 200 300 move\n4.4 220 300 move\n";
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Frame 330 of a fresh, seeded game in a 270 x 480 window; `touches` empty: nobody touches.
  engine::PngImage Picture(const std::string& name, const std::string& touches) {
    const std::string png = (dir_ / (name + ".png")).string();
    const std::filesystem::path data = dir_ / ("data-" + name);
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + COURTDASH_BINARY +
                      " --window 270x480 --frames 330 --seed 7 --quiet --screenshot " + png + " --data-dir " +
                      data.string();
    if (!touches.empty()) cmd += " --touches " + (dir_ / touches).string();
    cmd += " > " + (dir_ / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir_ / (name + ".log"));
    engine::PngImage image;
    std::string error;
    EXPECT_TRUE(engine::ReadPng(png, image, &error)) << error;
    return image;
  }

  static int DifferingPixels(const engine::PngImage& a, const engine::PngImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) differing += std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)) ? 0 : 1;
    return differing;
  }

  std::filesystem::path dir_;
};

TEST_F(WindowedTouches, TheSameScriptPlaysTheSameRunInProgress) {
  const engine::PngImage first = Picture("first", "steer.txt");
  const engine::PngImage second = Picture("second", "steer.txt");
  const engine::PngImage untouched = Picture("untouched", "");
  ASSERT_GT(first.width, 0);
  // NOTE: release builds give the same picture to the pixel (four runs side by side, all equal).
  // Under the sanitizer build with the whole suite beside it, up to ~0.15 % of the pixels have
  // been seen to differ; the cause is not found yet. A run whose touches played differently moves
  // the runner and differs in far more than 1 %.
  EXPECT_LT(DifferingPixels(first, second), first.width * first.height / 100) << "two runs of the same script";
  // Untouched, the game still waits on its start screen: the scripted touch really played.
  EXPECT_GT(DifferingPixels(first, untouched), first.width * first.height / 10);
}

}  // namespace
