#pragma once
// The runner's collider rides on charTransform (so gates see its sideways offset), but the
// components that react to what the runner enters live on the root: this hands each trigger
// event of the collider's object on to them.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class CharTriggerRelay : public engine::Component {
 public:
  std::string TypeName() const override { return "CharTriggerRelay"; }
  engine::ObjectRef target;  // the runner root
  void OnTriggerEnter(engine::Collider& other) override;
};
