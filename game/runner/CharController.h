#pragma once
// The runner: the player's basketball player. It runs by itself along the level's track path in
// the fixed step, steers sideways by drag every frame, carries the power (0..100, five steps) that
// picks its model and its running animation, and reacts to gates, hoops, jump pads and the finish.
// Track objects call it through `Instance`; everything else polls its flags.
//
// Scene structure (built by scene/runner/RunnerPrefab):
//   root (CharController, EndGameController, FailController)  placed on the path, moved in the fixed step
//     charTransform                                            sideways offset (x) and air height (y)
//       character pack (currentCharPack)                       its local rotation is the lean
//         model 0..4 (Animator, SubCharController)             one per power step
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelItem.h"
#include "game/runner/PlayerAnimationStates.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

class EndGameController;
class EndGameHoopController;
class FailController;
class HoopController;

class CharController : public engine::Component, public LevelItem {
 public:
  /// The registered runner; a second one logs an error and stays unregistered.
  static inline CharController* Instance = nullptr;

  std::string TypeName() const override { return "CharController"; }

  // --- Track and level (the level loader sets these) ---
  std::shared_ptr<const engine::BezierPath> bezierPath;  // the path followed now
  std::shared_ptr<const engine::BezierPath> startPath;   // the level's path, kept for the reset
  std::shared_ptr<const engine::BezierPath> finishPath;  // the end-game path
  engine::ComponentRef<EndGameHoopController> hoopController;

  // --- Movement ---
  engine::ComponentRef<engine::Transform> charTransform;  // sideways offset (x), air height (y)
  float speedOnPath = 9.0f;                               // units per second along the path
  float distanceOnPathTravelled = 0.0f;                   // along bezierPath
  float inputSpeedDivider = 37.5f;                        // pointer pixels per unit of offset
  float posXMin = -4.85f, posXMax = 4.85f;                // bounds of the sideways offset
  float charMovementMultiplayer = 0.35f;                  // follow rate toward the target, per second
  engine::Vector3 player_StartPos{};                      // charTransform local position at touch start
  engine::Vector3 mouseOnInputDownPos{};                  // pointer (pixels) at touch start
  engine::Vector3 charNextPos{};                          // where charTransform heads to
  float previousXPos = 0.0f;                              // steering target at the last lean sample
  int countCheck = 0;                                     // drag frames since the last lean sample
  float yRot = 0.0f;                                      // lean, degrees about the vertical axis
  engine::ComponentRef<engine::Transform> currentCharPack;

  // --- Flags (polled by track objects and the end game) ---
  bool isInputDown = false;   // a steering touch is active
  bool isLocked = true;       // no advancing by itself, no steering
  bool justMove = false;      // advance even while locked (hoop approach and landing)
  bool gameOver = false;      // the run part is over (finish passed or level failed)
  bool runEnded = false;      // the finish was passed
  bool endGameMove = false;   // steering is read in the fixed step (end game)
  bool turnCompleted = true;  // no model switch ("Turn") is playing
  bool airJumpHit = false;    // in the air after a jump pad

  // --- Power ---
  std::array<int, 5> powerSteps{15, 35, 60, 90, 100};  // step thresholds; the last is the maximum
  int totalPowerAmount = 0;
  int powerStepCounter = 0;  // 0..4
  int failCounter = 0;       // drops below zero with no gain in between

  // --- Head bar ---
  engine::ObjectRef charHeadBar;
  engine::ComponentRef<engine::Image> frontImage;  // fill 0..1 = power / maximum
  engine::ComponentRef<engine::Text> frontText;
  std::array<std::string, 5> successTexts{};
  std::array<engine::Color, 5> uIColors{};
  engine::Coroutine uIUpdateRoutine;

  // --- Models and skin ---
  std::array<engine::ObjectRef, 5> chars{};  // the model of each model index
  /// Every character pack: six per skin theme, themes 1, 2, 3 in order.
  std::vector<engine::ComponentRef<engine::Transform>> charPack;
  /// Asked for a pack's models before FillCharsBar wears it: the scene may build a pack's models
  /// only when it is first worn. Empty when every pack comes with its models.
  std::function<void(int packIndex)> onPackNeeded;
  engine::ComponentRef<engine::Animator> charAnimator;  // the active model's
  PlayerAnimationStates playerAnimationStates = PlayerAnimationStates::IDLE;
  engine::ComponentRef<engine::Transform> ballParent;
  engine::ComponentRef<engine::ParticleSystem> dustP;
  engine::ComponentRef<engine::ParticleSystem> speedParticle;

  // --- Hoops, jump pads, finish ---
  engine::ComponentRef<HoopController> hoopC;
  engine::Vector3 hoopFinalPos{};
  float jumpTime = 0.35f;          // seconds of a ground jump to the hoop
  float moveForwardAmount = 0.5f;  // added along the path after a landing
  engine::Coroutine cor;           // the current move (jump, drop, fall)
  engine::Coroutine camShakeRoutine;
  std::vector<engine::Vector3> points;  // the jump pad's route
  float totalDistance = 0.0f;           // straight distance from the route's first to last point
  float currentDistance = 0.0f;         // distanceOnPathTravelled at take-off
  engine::ComponentRef<engine::Transform> capeParent;
  std::vector<engine::Vector3> capePositions, capeRotations;  // per pack index
  engine::ComponentRef<FailController> failController;
  engine::ComponentRef<EndGameController> endGameController;
  float endGameMaxDist = 0.0f;

  // --- Lifecycle ---
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

  // --- Movement and input ---
  void SetInputSpeedDivider();
  void OnMouseInputDown();
  void OnMouseInputDrag();
  void MoveOnPath();
  void RotatePlayer();
  void OnLevelInit() override;
  void OnLevelRefresh() override;
  engine::Animator* GetCurrentAnimator() const;
  FailController* GetFailController() const;
  engine::Vector3 GetCurrentCharP() const;

  // --- Power and animation ---
  /// `cause` names what changed the power, for the trace ("ball", "gate", "start", ...).
  void AddPower(int _amount, bool playSound, std::string_view cause = "other");
  void PlayerAddBoost(int amount);
  void StartLevel();
  void OnGateHit(bool isSucces);
  void OnGateHitEnded(bool isSuccess);
  void OnAdStackHit();
  void OnStackHitAdEnded(bool isSuccess);
  void UpdatePlayerUI(bool isSnap);
  void SetCurrentUIText(int step);
  void OutSetPlayerUI(int Amount);
  /// The label and colour of `powerAmount`'s step; with `changeState` the step is stored.
  std::pair<std::string, engine::Color> GetPowerState(int powerAmount, bool changeState);
  void SetPlayerAnimationState(PlayerAnimationStates state);
  void PlayCurrentAnimation();
  void Out_SetAnimation();
  void SetFall();
  void SetSpeedParticle(bool isActive);
  void FillCharsBar();
  void OpenCurrentBall();
  void CloseChars();
  /// The ball holder of `model`: "basketball" at child index 3 or 4 of its "mixamorig:Hips".
  static engine::Transform* GetCurrentBallParent(engine::GameObject& model);
  /// Pack index of the selected skin (0..17).
  static int SelectedPackIndex();

  // --- Hoops, jump pads, finish (model events arrive through SubCharController) ---
  void OnHoopHit(engine::Vector3 position, HoopController* hoop);
  bool CheckHoopIsOverLevel() const;
  void OnJumpToHoop();
  void OnJumpAnimEnded();
  void OnSmashEnded();
  void OpenBasketBallNConfetti();
  void DropCharFromHoop();
  void OnDropEnded();
  void StumbleEnded();
  void OnJumpPointHit(std::vector<engine::Vector3> routePoints, float dist);
  void TriggerAirAnim();
  float GetAirTime(float currentDist, float totalDist);
  void ChangePathtoFinal();
  void SetDistanceOnRoad();

 private:
  void AnimationStateChanger();
  bool CharChanger(PlayerAnimationStates state);
  void ReadPointer();
  /// Puts the root at `distanceOnPathTravelled` along the path.
  void PlaceOnPath();
  engine::GameObject* ActiveModel() const;
  void ShowHeadBar(bool show);
  void ShowCape(bool show);
  engine::Routine FillRoutine(float start, float target);
  /// Eases the time scale and the fixed step toward `scale` over `seconds` of game time.
  engine::Routine EaseTimeScale(float scale, float seconds);
  /// The landing after a drop from a hoop.
  void OnLanded();
  engine::Coroutine slowMotionRoutine_;
  bool registered_ = false;
};
