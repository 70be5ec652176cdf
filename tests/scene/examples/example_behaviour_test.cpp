// Runs every example scene headless for five seconds of fixed frames and checks what it did:
// the trigger fired once, the ragdoll fell and came to rest, the events came in order...
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "scene/examples/Examples.h"

namespace {

class ExampleBehaviour : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleBehaviour, DoesWhatItShows) {
  engine::World world;
  std::unique_ptr<Example> example = Examples::Make(GetParam(), COURTDASH_SOURCE_DIR "/content");
  ASSERT_NE(example, nullptr);
  example->Build(world);
  for (int i = 0; i < 300; ++i) world.Frame(1.0 / 60.0);
  for (const auto& [fact, held] : example->Facts()) EXPECT_TRUE(held) << GetParam() << ": " << fact;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleBehaviour, ::testing::ValuesIn(Examples::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n;
                           for (char ch : info.param)
                             if (ch != '-') n += ch;
                           return n;
                         });

TEST(ExampleCatalogue, EveryNameMakesItsExampleAndNoOtherNameDoes) {
  EXPECT_EQ(Examples::Names(), (std::vector<std::string>{"triggers", "ragdoll", "animator-events", "rich-text",
                                                         "render-to-texture", "particles"}));
  for (const std::string& name : Examples::Names()) EXPECT_NE(Examples::Make(name, ""), nullptr) << name;
  EXPECT_EQ(Examples::Make("showcase", ""), nullptr);
  EXPECT_EQ(Examples::Make("", ""), nullptr);
}

}  // namespace
