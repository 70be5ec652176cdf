#pragma once
// A defender on the track (standing or walking), and the defender under a hoop. Touching one
// makes the runner stumble and costs power; a hoop's defender ignores contacts, carries the hoop's
// level label over its head and falls as a ragdoll when dunked on.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class TextLabel;
class Transform;
}  // namespace engine

class EnemyController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "EnemyController"; }

  engine::ComponentRef<engine::Animator> m_Animator;  // found at OnLevelInit
  std::vector<engine::ComponentRef<engine::Rigidbody>> bodyParts;
  bool isPotBottom = false;                        // under a hoop: keeps its head text, ignores contacts
  bool isMoving = false;                           // plays "Walk" instead of standing idle
  engine::ComponentRef<engine::TextLabel> m_Text;  // head text; may be absent
  engine::ComponentRef<engine::Transform> hipsTransformRef;
  engine::ComponentRef<engine::Collider> m_Collider;  // found at OnLevelInit
  int addedAmount = -5;                               // power change on contact
  float hipsTextHeightDifference = 0.0f;              // head text above the hips, world units
  bool followhead = false;
  engine::Vector3 textStartPosition{};

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetHeadText(const std::string& newText, engine::Color textColor);
  void SetJustColor(engine::Color newTextColor);
  void SetTextFollowHips();
  void SetRagdoll(bool isOpen);

  bool isRagdoll() const { return ragdoll_; }

 private:
  struct Pose {
    engine::Vector3 position{};
    engine::Quaternion rotation{};
  };
  std::vector<Pose> bindPose_;
  bool ragdoll_ = false;
};
