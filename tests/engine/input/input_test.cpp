#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"

using namespace engine;

namespace {
struct InputTest : testing::Test {
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};
}  // namespace

TEST_F(InputTest, PrimaryPointerEdgesLastOneFrame) {
  Input::BeginFrame();
  Input::PointerDown(0, {100, 200});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Input::BeginFrame();
  Input::PointerMove(0, {150, 200});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{50, 0}));

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::PointerUp(0, {160, 210});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerDoesNotTakeOverThePrimaryPointer) {
  Input::BeginFrame();
  Input::PointerDown(0, {10, 10});
  Input::PointerDown(1, {500, 500});
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
  Input::BeginFrame();
  Input::PointerUp(1, {500, 500});
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, DownAndUpInOneFrameIsStillAClick) {
  Input::BeginFrame();
  Input::PointerDown(0, {1, 1});
  Input::PointerUp(0, {1, 1});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TouchScriptFeedsEventsByTime) {
  TouchScript script = TouchScript::Parse(
      "# a swipe\n"
      "0.5 100 100 down\n"
      "0.6 300 100 move   # right\n"
      "\n"
      "0.7 300 100 up 0\n");
  ASSERT_EQ(script.events().size(), 3u);
  Input::BeginFrame();
  script.Feed(0.49);
  EXPECT_FALSE(Input::GetMouseButton(0));
  script.Feed(0.5);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::BeginFrame();
  script.Feed(1.0);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{300, 100}));
  EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, TouchScriptErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"x 1 1 down", "t.txt:1: bad time 'x'"},
      {"0.1 1 1 down\n0.2 1 tap", "t.txt:2: expected: time x y"},
      {"0.1 1 1 press", "t.txt:1: unknown phase 'press'"},
      {"0.5 1 1 down\n0.4 1 1 up", "t.txt:2: times must not go backwards"},
      {"-1 1 1 down", "t.txt:1: time must not be negative"},
      {"0.1 1 1 down 0 extra", "t.txt:1: unexpected 'extra'"},
      {"nan 1 1 down", "t.txt:1: bad time 'nan'"},
      {"0.1 1 1 down\ninf 1 1 up", "t.txt:2: bad time 'inf'"},
  };
  for (const Case& c : cases) {
    try {
      TouchScript::Parse(c.text, "t.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TouchScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(InputTest, PointerMovingAfterItsUpInTheSameFrameLeavesNoTouchBehind) {
  // A mouse clicked and moved on within one frame: the motion after the release must not bring
  // the ended touch back to life.
  Input::BeginFrame();
  Input::PointerDown(0, {10, 10});
  Input::BeginFrame();
  Input::PointerUp(0, {10, 10});
  Input::PointerMove(0, {40, 10});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), (Vector2{40, 10})) << "the pointer position still follows the mouse";
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}
