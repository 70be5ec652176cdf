#pragma once
// The runner's stumble when it runs into a cone or a defender: the stumble animation and a burst,
// and the run goes on.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class ParticleSystem;
}
class CharController;

class FailController : public engine::Component {
 public:
  std::string TypeName() const override { return "FailController"; }

  engine::ComponentRef<CharController> charController;
  engine::ComponentRef<engine::ParticleSystem> failParticle;

  void OnFailHit();
};
