// A touch script plays in a window too, on the window's frame clock, so the program's own picture
// can show a run in progress.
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

TEST_F(WindowedTouches, AScriptPlaysInAWindowAsItDoesHeadless) {
  const engine::PngImage touched = Picture("touched", "steer.txt");
  const engine::PngImage untouched = Picture("untouched", "");
  ASSERT_GT(touched.width, 0);
  // Untouched, the game still waits on its start screen; touched, the run is seconds down the track.
  // NOTE: two windowed runs of the same script are not yet the same to the pixel on a loaded
  // machine (the steering came out different once in a few runs), so this checks only that the
  // script played; headless runs are the repeatable ones.
  EXPECT_GT(DifferingPixels(touched, untouched), touched.width * touched.height / 10);
}

}  // namespace
