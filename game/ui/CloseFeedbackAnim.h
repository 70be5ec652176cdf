#pragma once
#include "engine/scene/Component.h"

/// On the feedback caption: hides it when its pop animation ends.
class CloseFeedbackAnim : public engine::Component {
 public:
  std::string TypeName() const override { return "CloseFeedbackAnim"; }
  void OnAnimEnd();
  void OnAnimationEvent(std::string_view eventName) override {
    if (eventName == "OnAnimEnd") OnAnimEnd();
  }
};
