#pragma once
// Every power change of the runner during play as a rising label: one for gains, one for losses,
// each summing what arrives while it is on screen.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UICollectableController : public engine::Component {
 public:
  /// The first one registers; a later one destroys its own object.
  static inline UICollectableController* Instance = nullptr;

  std::string TypeName() const override { return "UICollectableController"; }

  engine::ComponentRef<engine::Text> addedText, removedText;
  engine::ComponentRef<engine::Image> addedImg, removedImg;
  float waitSecBeforeDisappear = 0.6f;  // seconds a label stays before it drifts and fades
  float animTime = 0.5f;                // seconds of the drift and fade
  engine::Vector3 addStartPos{}, addEndPos{}, removeStartPos{}, removeEndPos{};  // anchored (x, y)
  engine::ComponentRef<engine::RectTransform> addedImgRect, removedImgRect;      // found at Init
  engine::Coroutine addRoutine, removeRoutine;
  int addedAmountTotal = 0, removedAmountTotal = 0;
  int totalCounter = 0;  // sum of the finished pop-ups since the last full reset

  void Awake() override;
  void OnDestroy() override;

  void Init();
  void UpdateCollectableUI(int amount);
  void ResetCollectables(bool isCountNotReset);
  int GetLikeCount() const { return totalCounter; }

 private:
  engine::Routine PopUp(bool gain, int sum);
};
