#pragma once
// A quiz gate: the entry trigger asks a question about two basketball players; the green and the
// red gate each show one player (a figure in the player's look and a label with the name, or the
// shirt colour for colour questions). The sign of a gate's amount says whether it is the right
// answer. The first gate touched closes both gates and both figures.
//
// Scene structure (scene/track/QuizGatePrefab):
//   root (GateController, entry trigger, kinematic body)
//     GreenGate (GateCollisionController, trigger)   greenGateRend: frame parts, then inner panel
//     RedGate   (GateCollisionController, trigger)   redGateRend
//     GreenFigure (greenObject), RedFigure (redObject)
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "game/flow/LevelItem.h"
#include "game/track/BasketPlayerData.h"
#include "game/track/QuestionType.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

class GateCollisionController;

class GateController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "GateController"; }

  static constexpr engine::Color kColoredOutline{0.4528302f, 0.4528302f, 0.4528302f, 1.0f};
  static constexpr engine::Color kGrayOutline{0.8470588f, 0.03921569f, 0.2509804f, 1.0f};
  static constexpr float kGateX = 1.44f;
  static constexpr float kGateY = -0.693f;
  static constexpr float kFigureY = 2.254f;
  static constexpr float kFigureZ = -0.113f;
  /// From this level on (counted from 0) quiz gates are drawn grey.
  static constexpr int kLastColoredLevel = 2;

  std::string question;
  QuestionType questionType = QuestionType::Height;
  std::shared_ptr<const BasketPlayerData> greenPlayer, redPlayer;
  engine::ComponentRef<GateCollisionController> greenGate, redGate;
  /// The player figures above the gates; the whole figure's object is shown and hidden.
  engine::ComponentRef<engine::MeshRenderer> greenObject, redObject;
  std::shared_ptr<engine::Material> greenMat, redMat, grayMat;
  std::shared_ptr<engine::Material> greenInnerMat, redInnerMat, grayInnerMat;
  std::shared_ptr<engine::Material> textOuterMat;
  /// All but the last renderer of each gate are frame parts; the last is the inner panel. The
  /// frame pass counts by the green array's length for both, so both must be equally long.
  std::vector<engine::ComponentRef<engine::MeshRenderer>> greenGateRend, redGateRend;
  // Authoring data, not read at run time.
  std::vector<std::string> Questions;
  std::vector<std::shared_ptr<const BasketPlayerData>> PlayerData;
  bool IsRandom = false;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void CloseGates();
  void HitOnGate() {}

  void OnTriggerEnter(engine::Collider& other) override;
  engine::Collider* EntryTrigger() const;

 private:
  void SetGateData();
  void SwichGatePos();
  void SetGateColors();
  void SetFigures(bool active);
};
