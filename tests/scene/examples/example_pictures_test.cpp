// Renders every example scene with the real program under the X server that ./test provides and
// checks its picture where the scene says its landmarks are (`<png>.probes.json`): each point or
// rectangle must show the kind of colour the scene gave it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "scene/examples/Examples.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The named colour kinds a probe can ask for: wide enough to survive lighting and quality
// tiers, narrow enough that no two kinds overlap.
bool IsKind(const std::string& kind, Rgb c) {
  const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  if (kind == "red") return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 50;
  if (kind == "green") return c.g > 110 && c.g > c.r + 40 && c.g > c.b + 20;
  if (kind == "blue") return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 30;
  if (kind == "yellow") return c.r > 170 && c.g > 120 && c.b + 60 < c.g;
  if (kind == "white") return lo > 200;
  if (kind == "grey") return hi - lo < 45 && (c.r + c.g + c.b) / 3 > 90 && hi < 225;
  if (kind == "dark") return hi < 80;
  ADD_FAILURE() << "no colour kind '" << kind << "'";
  return false;
}

class ExamplePicture : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
    dir_ =
        std::filesystem::temp_directory_path() / ("courtdash-example-" + GetParam() + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  Rgb At(int x, int y) const {
    const std::uint8_t* p = image_.At(std::clamp(x, 0, image_.width - 1), std::clamp(y, 0, image_.height - 1));
    return {p[0], p[1], p[2]};
  }
  // The median colour of a 5 x 5 neighbourhood.
  Rgb Median(double x, double y) const {
    std::vector<int> rs, gs, bs;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        Rgb c = At(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
        rs.push_back(c.r);
        gs.push_back(c.g);
        bs.push_back(c.b);
      }
    for (auto* v : {&rs, &gs, &bs}) std::nth_element(v->begin(), v->begin() + 12, v->end());
    return {rs[12], gs[12], bs[12]};
  }
  std::filesystem::path dir_;
  engine::PngImage image_;
};

TEST_P(ExamplePicture, LandmarksShowTheirColours) {
  const std::string png = (dir_ / "shot.png").string();
  // NOTE: leak checking is off for the child: the GL driver leaves allocations behind at exit
  // whose stacks cannot be symbolised.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTDASH_BINARY) +
                          " --window 540x960 --example " + GetParam() + " --screenshot " + png +
                          " --frames 30 --quiet --data-dir " + (dir_ / "data").string() + " > " +
                          (dir_ / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "courtdash failed:\n" << std::ifstream(dir_ / "log.txt").rdbuf();
  std::string error;
  ASSERT_TRUE(engine::ReadPng(png, image_, &error)) << error;
  EXPECT_EQ(image_.width, 540);
  EXPECT_EQ(image_.height, 960);
  std::ifstream in(png + ".probes.json");
  ASSERT_TRUE(in) << "the example wrote no probes";
  const nlohmann::json probes = nlohmann::json::parse(in)["probes"];
  ASSERT_FALSE(probes.empty());
  for (const auto& p : probes) {
    const std::string name = p["name"], kind = p["colour"];
    if (p.contains("at")) {
      const double x = p["at"][0], y = p["at"][1];
      ASSERT_TRUE(x >= 0 && y >= 0 && x < image_.width && y < image_.height) << name << " is off the picture";
      const Rgb c = Median(x, y);
      EXPECT_TRUE(IsKind(kind, c)) << name << " should be " << kind << ", is (" << c.r << "," << c.g << "," << c.b
                                   << ")";
    } else {
      const int x0 = p["region"][0], y0 = p["region"][1], w = p["region"][2], h = p["region"][3];
      const double min = p["min"];
      ASSERT_TRUE(w > 0 && h > 0 && x0 >= 0 && y0 >= 0 && x0 + w <= image_.width && y0 + h <= image_.height)
          << name << " is not a rectangle on the picture";
      int hits = 0;
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) hits += IsKind(kind, At(x, y)) ? 1 : 0;
      const double fraction = static_cast<double>(hits) / (w * h);
      EXPECT_GE(fraction, min) << name << ": " << kind << " in " << fraction * 100 << "% of its rectangle";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExamplePicture, ::testing::ValuesIn(Examples::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n;
                           for (char ch : info.param)
                             if (ch != '-') n += ch;
                           return n;
                         });

}  // namespace
