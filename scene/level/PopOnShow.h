#pragma once
// The authored pop of a screen element: each time the object is shown it grows from nothing past
// its size and settles, stays `holdSeconds` (game time), then hides itself, calling
// CloseFeedbackAnim::OnAnimEnd when the object has one (the feedback caption's animation end).
// A hold of 0 or less keeps it shown.
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

class PopOnShow : public engine::Component {
 public:
  std::string TypeName() const override { return "PopOnShow"; }
  float growSeconds = 0.18f;
  float settleSeconds = 0.12f;
  float overshoot = 1.2f;
  float holdSeconds = 0.9f;
  void OnEnable() override;

 private:
  engine::Routine Pop();
};
