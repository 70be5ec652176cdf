#pragma once
// The stop volume at the far end of the end-game hoop group: whatever enters it ends the run
// along the finish path, so a runner that got past every hoop still stops inside the group.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

class EnemyController;

class EndGameHoopBehavior : public engine::Component {
 public:
  std::string TypeName() const override { return "EndGameHoopBehavior"; }

  // Authored with the group; nothing reads them.
  engine::ComponentRef<EnemyController> m_Defender;
  engine::ComponentRef<engine::Transform> hitLoc;
  engine::ComponentRef<engine::Transform> refBallStart;
  engine::ComponentRef<engine::ParticleSystem> particle;
  engine::ObjectRef ball;

  void OnTriggerEnter(engine::Collider& other) override;
};
