// Runs the real program under the X server that ./test provides and checks the picture it
// writes: the showcase's landmarks must show their colours where the camera puts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace {

struct Rgb {
  int r, g, b;
};

class ShowcasePicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("courtdash-picture-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*dir_);
    std::string png = (*dir_ / "showcase.png").string();
    // NOTE: leak checking is off for the child: the GL driver is unloaded at exit and leaves a
    // few hundred bytes behind whose stacks cannot be symbolised (so cannot be suppressed).
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTDASH_BINARY) +
                      " --window 540x960 --showcase --screenshot " + png + " --frames 30 --quiet --data-dir " +
                      (*dir_ / "data").string() + " > " + (*dir_ / "log.txt").string() + " 2>&1";
    status_ = std::system(cmd.c_str());
    std::string error;
    loaded_ = engine::ReadPng(png, *(image_ = new engine::PngImage()), &error);
    std::ifstream probes(png + ".probes.json");
    if (probes) probes_ = new nlohmann::json(nlohmann::json::parse(probes));
  }
  static void TearDownTestSuite() {
    if (dir_) std::filesystem::remove_all(*dir_);
    delete dir_;
    delete image_;
    delete probes_;
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
    ASSERT_EQ(status_, 0) << "courtdash failed; see its output in " << (*dir_ / "log.txt");
    ASSERT_TRUE(loaded_);
    ASSERT_NE(probes_, nullptr);
  }
  // The median colour of a 5 x 5 neighbourhood: robust to a confetti piece flying past.
  static Rgb At(double x, double y) {
    std::vector<int> rs, gs, bs;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        int px = std::clamp(static_cast<int>(std::lround(x)) + dx, 0, image_->width - 1);
        int py = std::clamp(static_cast<int>(std::lround(y)) + dy, 0, image_->height - 1);
        const std::uint8_t* p = image_->At(px, py);
        rs.push_back(p[0]);
        gs.push_back(p[1]);
        bs.push_back(p[2]);
      }
    for (auto* v : {&rs, &gs, &bs}) std::nth_element(v->begin(), v->begin() + 12, v->end());
    return {rs[12], gs[12], bs[12]};
  }
  // How many of a probe list's points satisfy `pred`.
  template <class Pred>
  static int Count(const char* key, Pred pred, std::string* seen) {
    int n = 0;
    for (const auto& p : (*probes_)[key]) {
      double x = p[0], y = p[1];
      EXPECT_TRUE(x >= 0 && y >= 0 && x < image_->width && y < image_->height) << key << " is off the picture";
      Rgb c = At(x, y);
      *seen += "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ") ";
      n += pred(c) ? 1 : 0;
    }
    return n;
  }

  static inline std::filesystem::path* dir_ = nullptr;
  static inline engine::PngImage* image_ = nullptr;
  static inline nlohmann::json* probes_ = nullptr;
  static inline int status_ = -1;
  static inline bool loaded_ = false;
};

TEST_F(ShowcasePicture, IsTheWindowsSizeAndNotBlank) {
  EXPECT_EQ(image_->width, 540);
  EXPECT_EQ(image_->height, 960);
  double sum = 0, sum2 = 0;
  std::set<std::uint32_t> colours;
  const int n = image_->width * image_->height;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* p = image_->rgba.data() + static_cast<std::size_t>(i) * 4;
    double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    sum += l;
    sum2 += l * l;
    colours.insert(static_cast<std::uint32_t>(p[0] >> 3) << 10 | static_cast<std::uint32_t>(p[1] >> 3) << 5 |
                   (p[2] >> 3));
  }
  double mean = sum / n, sd = std::sqrt(sum2 / n - mean * mean);
  EXPECT_GT(mean, 90) << "a bright scene";
  EXPECT_GT(sd, 25) << "something drawn, not one flat colour";
  EXPECT_GT(colours.size(), 500u) << "shading, not a handful of flat colours";
}

TEST_F(ShowcasePicture, TheRoadIsCourtOrangeAheadOfTheRunner) {
  std::string seen;
  int n = Count(
      "road", [](Rgb c) { return c.r > 170 && c.r > c.g + 25 && c.g > c.b + 15; }, &seen);
  EXPECT_EQ(n, 3) << seen;
}

TEST_F(ShowcasePicture, TheGatesShowTheirColours) {
  std::string seen;
  EXPECT_GE(Count(
                "greenGate", [](Rgb c) { return c.g > c.r + 50 && c.g > c.b + 20; }, &seen),
            3)
      << seen;
  seen.clear();
  EXPECT_GE(Count(
                "redGate", [](Rgb c) { return c.r > c.g + 70 && c.r > c.b + 50; }, &seen),
            3)
      << seen;
}

TEST_F(ShowcasePicture, OnlyTheOverriddenHoopGateIsGold) {
  std::string seen;
  auto gold = [](Rgb c) { return c.r > 150 && c.g > 100 && c.b + 60 < c.g; };
  EXPECT_GE(Count("hoopGate", gold, &seen), 3) << seen;
  seen.clear();
  // The far gate is lit and hazed differently, so gold there need not pass the test above: what
  // it must show is the shared material's own cool grey (blue above red), which gold never is.
  auto sharedGrey = [](Rgb c) { return c.b > c.r + 15 && c.g > c.r; };
  EXPECT_GE(Count("plainHoopGate", sharedGrey, &seen), 3) << "shares the material, has no override: " << seen;
  seen.clear();
  EXPECT_EQ(Count("plainHoopGate", gold, &seen), 0) << "shares the material, has no override: " << seen;
}

TEST_F(ShowcasePicture, TheCaptionsTextIsInsideItsRectangle) {
  const auto& r = (*probes_)["caption"];
  int x0 = r[0], y0 = r[1], w = r[2], h = r[3];
  ASSERT_GT(w, 50);
  ASSERT_GT(h, 50);
  auto isText = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 130; };  // the gold glyphs
  int inside = 0, area = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      ++area;
      inside += isText(image_->At(std::clamp(x, 0, image_->width - 1), std::clamp(y, 0, image_->height - 1))) ? 1 : 0;
    }
  EXPECT_GT(inside, area / 50) << "text pixels in the caption's rectangle";
  EXPECT_LT(inside, area / 2) << "glyphs, not a filled box";
  // Two lines, as the rich text says: the small "获取" above, the big "500" below.
  auto rows = [&](int from, int to) {
    int n = 0;
    for (int y = y0 + from; y < y0 + to; ++y)
      for (int x = x0; x < x0 + w; ++x) n += isText(image_->At(std::clamp(x, 0, image_->width - 1), y)) ? 1 : 0;
    return n;
  };
  int top = rows(0, h / 3), bottom = rows(h / 2, h);
  EXPECT_GT(top, 0);
  EXPECT_GT(bottom, top) << "the second line is set larger";
}

}  // namespace

// A picture is taken after a number of frames; on a fixed frame clock those frames cover the
// same game time however busy the machine is, so the same command gives the same picture.
TEST(ShowcasePictureClock, TheSameCommandGivesTheSamePicture) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("courtdash-same-picture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::PngImage pictures[2];
  for (int i = 0; i < 2; ++i) {
    const std::string png = (dir / ("run" + std::to_string(i) + ".png")).string();
    // Two runs never take the same wall-clock time per frame (./test runs them beside every
    // other test): the frames must still be the same frames.
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + COURTDASH_BINARY +
                            " --window 270x480 --showcase --screenshot " + png + " --frames 20 --quiet --data-dir " +
                            (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
    std::string error;
    ASSERT_TRUE(engine::ReadPng(png, pictures[i], &error)) << error;
  }
  ASSERT_EQ(pictures[0].width, pictures[1].width);
  ASSERT_EQ(pictures[0].height, pictures[1].height);
  int differing = 0;
  for (int y = 0; y < pictures[0].height; ++y)
    for (int x = 0; x < pictures[0].width; ++x)
      differing += std::equal(pictures[0].At(x, y), pictures[0].At(x, y) + 3, pictures[1].At(x, y)) ? 0 : 1;
  EXPECT_EQ(differing, 0) << "pixels that differ between two runs of the same command";
  std::filesystem::remove_all(dir);
}
