// The gallery under the X server that ./test provides: the real program draws a page of packs and
// writes where each model's jersey and the backdrop over its head are; the picture must show them
// (models where the scene says, in their colours, none taller than it says).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Png.h"
#include "scene/characters/Gallery.h"
#include "tests/support/PictureProbes.h"
#include "tests/support/TempDirectory.h"

namespace {

struct Page {
  int page;
  std::size_t minProbes;  // the page's rows have this many landmarks at least
};

void PrintTo(const Page& p, std::ostream* os) { *os << "page " << p.page; }

class GalleryPicture : public ::testing::TestWithParam<Page> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
  }
  testsupport::TempDirectory dir_;
};

TEST_P(GalleryPicture, ShowsEachModelWhereAndAsTallAsTheSceneSays) {
  // 30 frames into the page, on the fixed clock of a screenshot.
  const int frames = static_cast<int>(kGalleryPageSeconds * 60.0f) * GetParam().page + 30;
  const std::string png = (dir_.path() / "gallery.png").string();
  // NOTE: leak checking is off for the child: the GL driver leaves allocations behind at exit
  // whose stacks cannot be symbolised.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTDASH_BINARY) +
                          " --window 540x960 --gallery --quiet --screenshot " + png + " --frames " +
                          std::to_string(frames) + " --data-dir " + (dir_.path() / "data").string() + " > " +
                          (dir_.path() / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "courtdash failed:\n" << std::ifstream(dir_.path() / "log.txt").rdbuf();
  engine::PngImage image;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(png, image, &error)) << error;
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  std::ifstream in(png + ".probes.json");
  ASSERT_TRUE(in) << "the gallery wrote no probes";
  std::size_t count = 0;
  const std::vector<std::string> failures =
      testsupport::ProbeFailures(image, nlohmann::json::parse(in)["probes"], count);
  EXPECT_GE(count, GetParam().minProbes);
  for (const std::string& f : failures) ADD_FAILURE() << f;
  // Whatever the page, it is not an empty backdrop: the floors' light strips are there.
  int light = 0;
  for (int y = 0; y < image.height; y += 4) {
    const std::uint8_t* p = image.At(270, y);
    light += p[0] > 170 && p[1] > 170 && p[2] > 170;
  }
  EXPECT_GT(light, 10) << "no floor across the middle of the picture";
}

// Page 0 has three jerseys with a colour kind (red, blue, green): 15 above-head and 15 jersey
// landmarks. Page 1's jerseys (gold, black, white) have none: the 15 above-head ones.
INSTANTIATE_TEST_SUITE_P(Pages, GalleryPicture, ::testing::Values(Page{0, 30}, Page{1, 15}),
                         [](const ::testing::TestParamInfo<Page>& info) {
                           return "Page" + std::to_string(info.param.page);
                         });

}  // namespace
