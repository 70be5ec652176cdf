#pragma once
// A choice gate: two labelled gates side by side across the track, a green and a red one, with an
// entry trigger in front. Entering the trigger shows the question (and, when switched on, slows
// game time for a moment so the player can steer); whichever gate the runner touches first
// decides, and both gates close at once.
//
// Scene structure (scene/track/ChoiceGatePrefab):
//   root (CPIGateController, entry trigger, kinematic body)
//     GreenGate (CPIGateCollision, trigger)   frame greenGateR, inner panel greenBG
//       frame: first child = label holder (greenGateText)
//     RedGate   (CPIGateCollision, trigger)   frame redGateR, inner panel redBg
//     Signs                                    parent of the green sign: switched with the gates
//       GreenSign (greenGateSpriteR), RedSign (redGateSpriteR)
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class TextLabel;
}  // namespace engine

class CPIGateCollision;

class CPIGateController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "CPIGateController"; }

  /// Outline colour of the labels on coloured gates and on grey gates.
  static constexpr engine::Color kColoredOutline{0.4528302f, 0.4528302f, 0.4528302f, 1.0f};
  static constexpr engine::Color kGrayOutline{0.8470588f, 0.03921569f, 0.2509804f, 1.0f};
  /// Sideways distance of each gate from the middle, and the local heights of gates and signs.
  static constexpr float kGateX = 1.44f;
  static constexpr float kGateY = -0.693f;
  static constexpr float kSignY = 2.254f;
  static constexpr float kSignZ = -0.113f;

  std::string question;       // shown in the question panel when the runner enters
  std::string redGateName;    // red label; when blank both label holders stay hidden
  std::string greenGateName;  // green label
  engine::ComponentRef<engine::MeshRenderer> redGateSpriteR, greenGateSpriteR;
  engine::ComponentRef<engine::TextLabel> greenGateText, redGateText;
  engine::ComponentRef<CPIGateCollision> redGate, greenGate;
  engine::ComponentRef<engine::MeshRenderer> redGateR, greenGateR;  // frames
  engine::ComponentRef<engine::MeshRenderer> greenBG, redBg;        // inner panels
  std::shared_ptr<engine::Material> red, green, gray;
  std::shared_ptr<engine::Material> innerRed, innerGreen, innerGray;
  /// Shared by both labels; its "_OutlineColor" is set at run time.
  std::shared_ptr<engine::Material> textOuterMat;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void SetGateStatus(bool isActive);
  void SetQuestionNSprites();

  void OnTriggerEnter(engine::Collider& other) override;
  /// Switched off, its routines end: a sequence cut short is no longer running.
  void OnDisable() override { slowing_ = false; }

  /// The entry trigger (the first trigger on this object).
  engine::Collider* EntryTrigger() const;
  /// True while the slow-motion sequence of this gate runs.
  bool IsSlowing() const { return slowing_; }

 private:
  void SetPositions();
  void SetGateColored();
  void SetGateGray();
  void SlowTime();
  engine::Routine SlowStage(float delay, float targetScale, float targetStep, bool startNext);
  bool slowing_ = false;
};
