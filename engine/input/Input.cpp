/*
 * Turns raw pointer events into two views that are kept side by side: a list of touches, and one
 * primary pointer with down, held and up flags. BeginFrame has to run before a frame's events are
 * fed, since it wipes the flags, text and movement they leave. Ended touches stay listed until the
 * next BeginFrame, so a frame can still see them.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
std::string gText;
}

const std::string& Input::inputString() { return gText; }

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  // held_ and primaryFinger_ are left alone, so a press carries on across frames.
  down_ = false;
  up_ = false;
  gText.clear();
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
      touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::PointerDown(int fingerId, Vector2 pixels) {
  if (fingerId < 0) return;
  Touch* t = FindTouch(fingerId);
  if (!t) {
    if (touches_.size() >= kMaxTouches) return;
    touches_.push_back(Touch{fingerId, pixels, {}, TouchPhase::Began});
  } else {
    // Reusing the entry keeps each finger id in the list once, which FindTouch relies on.
    t->position = pixels;
    t->phase = TouchPhase::Began;
  }
  // Another finger already held does not take over when the primary one lifts; the next accepted
  // press does.
  if (primaryFinger_ < 0) {
    primaryFinger_ = fingerId;
    down_ = true;
    held_ = true;
    position_ = pixels;
  }
}

void Input::PointerMove(int fingerId, Vector2 pixels) {
  if (fingerId < 0) return;
  // An ended touch stays ended: the mouse reports motion after its button is released.
  Touch* t = FindTouch(fingerId);
  if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
    // Moves within a frame add up: x going 10, 14, 20 gives a delta of 10.
    t->deltaPosition += pixels - t->position;
    t->position = pixels;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
  // The mouse moves without a button held too; the primary position follows it.
  if (primaryFinger_ < 0 || primaryFinger_ == fingerId) position_ = pixels;
}

void Input::PointerUp(int fingerId, Vector2 pixels) {
  if (fingerId < 0) return;  // -1 is "no primary finger": lifting it must not make a click
  if (Touch* t = FindTouch(fingerId)) {
    t->deltaPosition += pixels - t->position;
    t->position = pixels;
    t->phase = TouchPhase::Ended;
  }
  // A press and lift between two BeginFrame calls leaves down_ and up_ both true and held_ false.
  if (primaryFinger_ == fingerId) {
    primaryFinger_ = -1;
    held_ = false;
    up_ = true;
    position_ = pixels;
  }
}

void Input::AddText(const std::string& utf8) { gText += utf8; }

void Input::Reset() {
  down_ = held_ = up_ = false;
  primaryFinger_ = -1;
  position_ = {};
  touches_.clear();
  gText.clear();
}

}  // namespace engine
