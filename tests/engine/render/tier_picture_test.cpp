// The showcase drawn in each quality tier by the real program (under the X server ./test
// provides): every tier must still show the game's landmarks in their colours. The pictures are
// kept in the build folder (pictures/showcase-TIER.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace {

struct Rgb {
  int r, g, b;
};

class TierPicture : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
    const std::filesystem::path dir = std::filesystem::path(COURTDASH_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    const std::string tier = GetParam();
    png_ = (dir / ("showcase-" + tier + ".png")).string();
    const std::string log = (dir / ("showcase-" + tier + ".log")).string();
    std::filesystem::remove(png_);
    // NOTE: leak checking is off for the child, as in the showcase picture check.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTDASH_BINARY) +
                            " --window 540x960 --showcase --frames 30 --quiet --quality " + tier + " --screenshot " +
                            png_ + " --data-dir " + (dir / ("data-" + tier)).string() + " > " + log + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "courtdash failed; see " << log;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(png_, image_, &error)) << error;
    std::ifstream probes(png_ + ".probes.json");
    ASSERT_TRUE(probes.good());
    probes_ = nlohmann::json::parse(probes);
  }
  // The median colour of a 5 x 5 neighbourhood.
  Rgb At(double x, double y) const {
    std::vector<int> c[3];
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        int px = std::clamp(static_cast<int>(x) + dx, 0, image_.width - 1);
        int py = std::clamp(static_cast<int>(y) + dy, 0, image_.height - 1);
        for (int k = 0; k < 3; ++k) c[k].push_back(image_.At(px, py)[k]);
      }
    for (auto& v : c) std::nth_element(v.begin(), v.begin() + 12, v.end());
    return {c[0][12], c[1][12], c[2][12]};
  }
  template <class Pred>
  int Count(const char* key, Pred pred, std::string& seen) const {
    int n = 0;
    for (const auto& p : probes_[key]) {
      Rgb c = At(p[0], p[1]);
      seen += "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ") ";
      n += pred(c) ? 1 : 0;
    }
    return n;
  }

  std::string png_;
  engine::PngImage image_;
  nlohmann::json probes_;
};

TEST_P(TierPicture, ShowsTheLandmarksInTheirColours) {
  EXPECT_EQ(image_.width, 540);
  EXPECT_EQ(image_.height, 960);
  struct Landmark {
    const char* key;
    int atLeast;
    bool (*looks)(Rgb);
  } landmarks[] = {
      {"road", 3, [](Rgb c) { return c.r > 170 && c.r > c.g + 25 && c.g > c.b + 15; }},
      {"greenGate", 3, [](Rgb c) { return c.g > c.r + 50 && c.g > c.b + 20; }},
      {"redGate", 3, [](Rgb c) { return c.r > c.g + 70 && c.r > c.b + 50; }},
      {"hoopGate", 3, [](Rgb c) { return c.r > 150 && c.g > 100 && c.b + 60 < c.g; }},
  };
  // NOTE: the far hoop is left to the showcase picture check: the program runs on the wall clock,
  // and in a slower tier the runner is far enough on for the near hoop to cover it.
  for (const Landmark& l : landmarks) {
    std::string seen;
    EXPECT_GE(Count(l.key, l.looks, seen), l.atLeast) << l.key << ": " << seen;
  }
}

INSTANTIATE_TEST_SUITE_P(Tiers, TierPicture, ::testing::Values("low", "medium", "high"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
