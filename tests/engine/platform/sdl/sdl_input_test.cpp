// The window backend's translation of SDL's events into engine::Input. Needs an X display
// (./test runs the suites under Xvfb); skipped without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Drives the backend through SDL's own event queue: Push queues an event, and the next Pump
// translates what is queued into Input. A test must pump before it reads Input.
class SdlInputTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    SdlOptions o;
    o.audio = false;
    o.vsync = false;
    platform = CreateSdlPlatform(o);
    ASSERT_TRUE(platform) << "no window";
    Pump();  // the window's own start-up events
    // Turns mouse event coordinates into screen pixels on both axes: at a screen width of 1080 it
    // is 2, and a click at x = 100 is expected at 200.
    scale = static_cast<float>(Screen::width()) / 540.0f;
  }
  void Pump() {
    // Starts a new input frame first, so that the button edges read after a pump belong to that
    // pump's events.
    Input::BeginFrame();
    platform->PumpEvents(world);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // A mouse id of 0 marks a real mouse, unlike SDL_TOUCH_MOUSEID, which SDL puts on mouse events
    // it makes from touches.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // Finger positions are fractions of the window from its top left, so y = 0.75 is expected at a
  // quarter of the height from the bottom.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  World world;
  std::unique_ptr<Platform> platform;
  float scale = 1.0f;
};

}  // namespace

TEST_F(SdlInputTest, MouseClickArrivesInPixelsFromTheBottomLeft) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  Pump();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100 * scale);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, static_cast<float>(Screen::height()) - 60 * scale);
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 60));
  Pump();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, TouchesUseTheScreenAndKeepTheirIdFromDownToUp) {
  Push(Finger(SDL_FINGERDOWN, 5000, 0.25f, 0.75f));
  Pump();
  ASSERT_EQ(Input::touchCount(), 1);
  const int held = Input::GetTouch(0).fingerId;
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 0.25f * static_cast<float>(Screen::width()));
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 0.25f * static_cast<float>(Screen::height()));
  // Many short taps by other fingers, each numbered afresh by the system, while one is held.
  for (SDL_FingerID id = 6000; id < 6040; ++id) {
    Push(Finger(SDL_FINGERDOWN, id, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERUP, id, 0.5f, 0.5f));
    Pump();
  }
  // A pump with no new events lets the last tap's ended touch drop out before the count.
  Pump();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, held);
  // Lifted away from where it went down: the id, not the position, ties the up to its touch.
  Push(Finger(SDL_FINGERUP, 5000, 0.3f, 0.7f));
  Pump();
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the held finger was the primary pointer";
  Pump();
  EXPECT_EQ(Input::touchCount(), 0) << "its up reached the same touch";
}
