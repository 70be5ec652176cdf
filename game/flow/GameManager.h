#pragma once
// The game-flow singleton: the global game state, the start-up of every manager in a fixed order,
// the first touch that starts a level, the level result (counters, season, road map) handed to
// the interface after a delay, the booster button and the idle income credited at quit.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/GameStates.h"

class CharController;

class GameManager : public engine::Component {
 public:
  static inline GameManager* instance = nullptr;
  static inline GameStates gameState = GameStates::Wait;
  /// Per upgrade area: real seconds per unit of idle income.
  static inline std::array<int, 10> AreaDurations{4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  /// Per upgrade area: gold price (9999 is an ordinary price).
  static inline std::array<int, 10> AreaPrices{100, 3500, 6000, 3000, 9999, 3000, 7000, 4500, 5500, 6500};

  std::string TypeName() const override { return "GameManager"; }

  engine::ObjectRef tutorial;  // the hint shown while a level waits for its first touch
  engine::ComponentRef<CharController> charC;
  float checkCounter = 0.0f;   // game seconds since the last periodic check
  float checkDuration = 3.0f;  // seconds between periodic checks

  /// One step of the first-frame start-up. `run` is empty for a manager the game does not have
  /// yet: its place in the order is kept, and it joins there when it lands.
  struct StartUpStep {
    const char* name;
    std::function<void()> run;
  };
  /// The steps in the order they run.
  std::vector<StartUpStep> StartUpSteps();
  /// Names of the start-up steps in the order they ran (the order is the contract).
  std::vector<std::string> startUpLog;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  void ChangeGameState(GameStates state);
  void SetSuccess(float duration);
  void SetFailed(float duration);
  static void LevelArttir(bool isSuccess);
  /// The persisted side of a won level (key flag, road-map slot, level counters, season, and the
  /// `gold` it earned, pending until the level-end chain books it: PendingGold) and of a lost
  /// one (road-map slot, counters), each saved together, so a game killed at any moment comes
  /// back with all of a result or none of it. True when the level was a final match.
  static bool RecordWin(int gold);
  static bool RecordLoss();
  /// A level won just before the game was closed or killed: its gold, saved with its result, is
  /// booked at the next start (Awake, before the interface shows the total).
  static void BookGoldOfTheLastRun();
  void UISuccess();
  void OnBoosterButtonDown();
  /// The quit-time bookkeeping: first-open flag, last enter time and the idle income.
  void OnQuitBookkeeping();

  /// The league status the booster and the final match add to (0..4); 0 until the league lands.
  static int MyFinalStatus();
  /// Levels whose first touch shows the final-match banner: multiples of 9 from 9 on.
  static bool ShowsFinalMatchEffect(int currentLevel) { return currentLevel > 0 && currentLevel % 9 == 0; }

 private:
  void StartPlay();
  void TraceLevelStart() const;
  /// The trace line of a result: `level` is the level played, the counters are already advanced.
  void TraceLevelResult(int level, bool won) const;
  void ShowFinalMatchEffect();
  bool registered_ = false;
};
