#pragma once
// A basket on the track guarded by a defender. Its level label sits above the defender's head and
// its colours tell at a glance whether the runner's power step is high enough to dunk on it. The
// runner decides dunk or fall and calls back for the effects. End-game hoops use it too.
//
// Scene structure (scene/track/HoopPrefab):
//   root (HoopController, trigger, kinematic body)
//     Arch (GateBackRend)  Board, Rim, Net
//     HitLoc (hitLoc)      Ball (ball, with a body)  Confetti (particle)
//     LevelPlate (hoopLevelBackSprite)   EndGameDecor (ponParent)
//     Defender (EnemyController, isPotBottom; its head text is the level label)
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelItem.h"
#include "game/track/HoopLevel.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

class EnemyController;

class HoopController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "HoopController"; }

  /// Game seconds between a dunk and the hoop's object switching off.
  static constexpr float kCloseDelay = 0.65f;

  HoopLevel currentRivalLevel = HoopLevel::ROOKIE;  // set by the level loader
  engine::ComponentRef<EnemyController> m_Defender;
  engine::ComponentRef<engine::Transform> hitLoc;        // where the runner aims; a missed ball drops here
  engine::ComponentRef<engine::Transform> refBallStart;  // authored, not read
  engine::ObjectRef ponParent;                           // shown on end-game hoops only
  engine::ComponentRef<engine::ParticleSystem> particle;
  engine::ObjectRef ball;  // has a Rigidbody
  bool isEndGame = false;
  engine::ComponentRef<engine::MeshRenderer> hoopLevelBackSprite;
  /// [0] while the runner's step is below the hoop level, [1] at or above it.
  std::vector<engine::Color> backSpriteColors, textColors, gateColors;
  engine::ComponentRef<engine::MeshRenderer> GateBackRend;
  std::array<std::string, kHoopLevelCount> hoopNames = DefaultHoopNames();
  engine::Coroutine closeRoutine;
  engine::MaterialPropertyBlock mpb;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void UpdateHoopLevel(int level);
  void PlayAnim(const std::string& animN);
  void OpenConf();
  void OpenFailBall();
  void CloseHoop();
  void OnTriggerEnter(engine::Collider& other) override;

  /// The hoop's own trigger (the first trigger on its object).
  engine::Collider* HoopTrigger() const;
  /// The colour index UpdateHoopLevel picks for a runner at `level`: 0 below the hoop level.
  int ColorIndexFor(int level) const { return level < static_cast<int>(currentRivalLevel) ? 0 : 1; }
  /// The index last applied (-1 before the first recolour).
  int currentColorIndex() const { return colorIndex_; }

 private:
  void SetStartColors();
  void CloseAfter();
  int colorIndex_ = -1;
};
