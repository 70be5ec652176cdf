/*
 * Runs the main loop on the headless platform with touches scripted as text, and checks when they
 * arrive and that a run can be repeated. Components read the touches through Input as mouse button
 * 0 and keep what they saw, which the test reads while the world is still alive. Each run is ended
 * by one limit, a frame count or a time, with -1 given for the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Notes the frame of every pointer edge it sees.
struct PointerWatcher : Component {
  std::vector<std::pair<std::int64_t, char>> seen;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) seen.emplace_back(Time::frameCount(), 'd');
    if (Input::GetMouseButtonUp(0)) seen.emplace_back(Time::frameCount(), 'u');
  }
};
}  // namespace

TEST(HeadlessPlatform, ScriptedTouchesArriveInTheFrameOfTheirTime) {
  World world;
  auto* watcher = GameObject::Create("w")->AddComponent<PointerWatcher>();
  HeadlessPlatform platform;
  // The down at 0.5 s is 30 sixtieths in, so it falls in frame 31; the up at 1.0 s falls in frame
  // 61.
  platform.SetTouchScript(TouchScript::Parse("0.5 10 10 down\n1.0 10 10 up\n"));
  std::int64_t frames = MainLoop::Run(world, platform, RunLimits{90, -1.0});
  EXPECT_EQ(frames, 90);
  // Frame n (counted from 1) runs at n-1 sixtieths of a second.
  EXPECT_EQ(watcher->seen, (std::vector<std::pair<std::int64_t, char>>{{31, 'd'}, {61, 'u'}}));
  EXPECT_FALSE(Application::isPlaying()) << "the play flag is down once the loop has ended";
}

TEST(HeadlessPlatform, TheSameTouchScriptGivesTheSameRun) {
  auto run = [] {
    World world;
    struct Drifter : Component {
      float x = 0;
      // The doubled rate while the touch is held makes x depend on which steps saw it, not just on
      // how many ran.
      void FixedUpdate() override { x += Time::deltaTime() * (Input::GetMouseButton(0) ? 2.0f : 1.0f); }
    };
    auto* d = GameObject::Create("d")->AddComponent<Drifter>();
    HeadlessPlatform platform;
    platform.SetTouchScript(TouchScript::Parse("0.2 0 0 down\n0.9 0 0 up\n"));
    MainLoop::Run(world, platform, RunLimits{-1, 2.0});
    return d->x;
  };
  // Compared without a tolerance: the same steps in the same order must give the same float.
  EXPECT_EQ(run(), run());
}
