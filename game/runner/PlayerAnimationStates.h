#pragma once
#include <cstdint>
#include <string_view>

/// The animation states the runner can be asked for. The value is the order the controllers were
/// authored in; `AnimationStateName` gives the controller state each one plays.
enum class PlayerAnimationStates : std::int32_t {
  IDLE = 0,
  WALK_Type_1 = 1,
  WALK_Type_2 = 2,
  RUN_Type_1 = 3,
  Style_Type_1 = 4,
  Style_Type_2 = 5,
  Fake_0 = 6,
  Fake_1 = 7,
  Fake_2 = 8,
  Fake_3 = 9,
  Fake_4 = 10,
  Fake_5 = 11,
  Fake_6 = 12,
  Stumble = 13,
  Smash_0 = 14,
  Smash_1 = 15,
  Smash_2 = 16,
  Smash_3 = 17,
  Smash_4 = 18,
  Smash_5 = 19,
  Smash_6 = 20,
  Drop = 21,
  Fall = 22,
  AirDunk = 23,
  TAKESHOT = 24,
};

/// The controller state a request plays; empty for the two that play nothing (Fake_6, Smash_6).
std::string_view AnimationStateName(PlayerAnimationStates state);

/// The model index (0..4) a state needs, or -1 when it plays on whichever model is active.
int AnimationStateModel(PlayerAnimationStates state);

/// The running state of power step `step` (0..4): each step runs with its own model.
PlayerAnimationStates RunningStateOfStep(int step);
