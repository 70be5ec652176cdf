// The time scale and the fixed step are traced when they change, and only then: an ease that sets
// the same value each frame adds no lines.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/loop/Time.h"
#include "tests/support/TempDirectory.h"

namespace {

TEST(TimeTrace, AChangeOfScaleOrStepIsOneLineFromTheOldValueToTheNew) {
  testsupport::TempDirectory dir;
  const std::filesystem::path file = dir.path() / "trace.jsonl";
  engine::Time::Reset();
  engine::Trace::Open(file.string());
  engine::Time::SetTimeScale(1.0f);  // unchanged
  engine::Time::SetTimeScale(0.5f);
  engine::Time::SetFixedDeltaTime(0.02f);  // unchanged
  engine::Time::SetFixedDeltaTime(0.01f);
  engine::Time::SetTimeScale(0.5f);  // unchanged
  engine::Trace::Close();
  engine::Time::Reset();

  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "time-scale");
  EXPECT_EQ(lines[0]["from"], 1.0);
  EXPECT_EQ(lines[0]["to"], 0.5);
  EXPECT_EQ(lines[1]["event"], "fixed-step");
  EXPECT_EQ(lines[1]["from"], 0.02);
  EXPECT_EQ(lines[1]["to"], 0.01);
}

}  // namespace
