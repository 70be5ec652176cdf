#pragma once
// The calls track objects make into the runner and the interface, in one place. Each one skips a
// manager that is not there (a test world without an interface, a runner-less preview), so a
// track object never dereferences a missing singleton.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

class HoopController;

class TrackCalls {
 public:
  /// The runner's power change and the pop-up counter, with the same amount.
  static void AddPower(int amount, bool playSound, std::string_view cause);
  static void ShowAmount(int amount);
  static void GateHit(bool isSuccess);
  static void GateHitEnded(bool isSuccess);
  /// The runner's stumble (its FailController).
  static void Stumble();
  static void EnemyHitSound();
  static void PositiveFeedback();
  static void NegativeFeedback();
  static void OpenQuestionPanel(const std::string& question);
  static void CloseQuestionPanel();
  static bool IsUIActive();
  static void HoopHit(engine::Vector3 position, HoopController* hoop);
  static void JumpPointHit(const std::vector<engine::Vector3>& points, float dist);
  /// The runner's game is over (the end game runs).
  static bool RunnerGameOver();
  static void LockRunner();
  static void StopEndGame();
};
