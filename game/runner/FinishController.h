#pragma once
// The finish line: whatever enters its trigger hands the runner to the end game.
#include <string>

#include "engine/scene/Component.h"

class FinishController : public engine::Component {
 public:
  std::string TypeName() const override { return "FinishController"; }
  void OnTriggerEnter(engine::Collider& other) override;
};
