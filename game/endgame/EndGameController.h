#pragma once
// The duel at the end of every level. At the finish line the runner hands itself over: the root
// then runs down the finish path on its own, accelerating, while a bar (filled from the runner's
// power) drains over the time the run should take. Defenders run at the runner; each contact is
// judged against the player's last swipe (a defender from one side must be answered by a swipe
// toward the other). A wrong answer costs a tenth of the bar and a stumble. The duel ends when the
// runner dunks at its end-game hoop (the runner records that) or when the bar runs empty, where
// the runner falls; both win the level, and the gold is paid by the distance covered.
//
// Lives on the runner root beside CharController. Movement happens in the fixed step, the swipe is
// read every frame, the acceleration and the drain are frame routines in game time.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/ObjectRef.h"
#include "game/endgame/SwipeDir.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class EndgameDefender;

class EndGameController : public engine::Component {
 public:
  /// The controller of the duel that started last; cleared when that controller goes away.
  static inline EndGameController* Instance = nullptr;

  std::string TypeName() const override { return "EndGameController"; }

  float speedOnPath = 10.0f;                          // units per second along the finish path
  std::shared_ptr<const engine::BezierPath> my_path;  // the finish path, taken from the runner
  float distanceOnPathTravelled = 0.0f;               // along my_path
  float totalDist = 0.0f;                             // target distance, from the runner's power step
  float stepTime = 0.0f;                              // seconds the bar takes to drain
  float remainingTime = 0.0f;                         // drain seconds left
  float imgFillAmount = 0.0f;                         // the bar, 0..1
  int barCount = 0;                                   // the runner's power step at the finish
  bool isActive = false;                              // the root runs along my_path
  engine::Vector3 mouseStartPos{};                    // pointer pixels where the current swipe began
  SwipeDir swipeDir = SwipeDir::Left;                 // the last swipe
  engine::ComponentRef<engine::Animator> c_Animator;  // the runner's active model

  // Scene-set (the duel's panel, scene/endgame/DuelPanel).
  std::vector<engine::ComponentRef<engine::Image>> uIElems;  // swipe direction marks
  engine::ObjectRef uIDirPanel;                              // the swipe panel
  engine::ObjectRef tutorial;                                // a hint, hidden when the duel starts
  /// The duel's bar on screen; shows imgFillAmount while the duel runs (none: nothing shown).
  engine::ComponentRef<engine::Image> duelBar;

  engine::Coroutine speedUpRoutine;  // the acceleration
  engine::Coroutine degradeRoutine;  // the drain

  /// Starts the duel down `path` toward `dist`, with the bar read from `image`'s fill.
  void ActivateEndGame(std::shared_ptr<const engine::BezierPath> path, engine::Animator* controller,
                       engine::Image* image, float dist, int barStep);
  /// A defender coming from `defenderDir` touched the runner: dodge or hit.
  void OnEndgameDefenderHit(SwipeDir defenderDir, EndgameDefender* defender);
  /// The runner reached its end-game hoop: the bar and the speed freeze.
  void StopDegration();
  /// Drains what is left of the bar over stepTime; the duel ends when it is empty.
  void DegradePlayerBarContinues();
  /// Takes a tenth off the bar after a hit and drains the rest in the time that was left.
  void DegradePlayerBarStep();
  void OnLevelRefresh();
  /// Gold of a won level: 30 per 10 units of finish path covered, and never below 30.
  int GetCurrentPointLine() const;

  // --- Lifecycle ---
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// The direction a swipe of `deltaX` pixels (pointer x minus mouseStartPos.x) reads as.
  static SwipeDir ReadSwipe(float deltaX);

 private:
  /// A wrong answer to a defender: bar, camera shake, stumble.
  void OnFailHit();
  /// The end of the duel. NOTE: the level is won either way; the name is the runner falling.
  void SetFailed();
  /// Drains the bar from its current value to 0 over `seconds`, then runs `onEmpty`.
  engine::Routine DrainRoutine(float seconds);
  void ShowBar() const;

  // The acceleration of one activation.
  float currentTime_ = 0.0f;
  float totalTime_ = 0.0f;
  float lastSpeed_ = 10.0f;
  // The runner's head bar the duel started from: it drains with the duel's bar.
  engine::ComponentRef<engine::Image> headBar_;
  bool showingBar_ = false;  // from the duel's start until the level is torn down
};
