#pragma once
// Fires the particle effect on its object each time the object is shown: track objects show their
// confetti and pickup bursts by switching the effect's object on.
#include <string>

#include "engine/scene/Component.h"

class ParticleOnShow : public engine::Component {
 public:
  std::string TypeName() const override { return "ParticleOnShow"; }
  void OnEnable() override;
};
