/*
 * Translates between power steps, animation states, controller state names and models. The ranges
 * are tested on the enum's numbers, so renumbering or inserting a state means changing the tests
 * and offsets here too.
 */
#include "game/runner/PlayerAnimationStates.h"

#include "game/runner/AnimationNames.h"

std::string_view AnimationStateName(PlayerAnimationStates state) {
  using namespace anim_names;
  const int v = static_cast<int>(state);
  if (state == PlayerAnimationStates::IDLE) return kIdle;
  // Each range is shifted to start at 0: RUN_Type_1 is 3 and plays kRunning[2], Smash_2 is 16 and
  // plays kFakeSmash[2].
  if (v >= 1 && v <= 5) return kRunning[static_cast<std::size_t>(v - 1)];
  if (v >= 6 && v <= 11) return kFake[static_cast<std::size_t>(v - 6)];
  if (v >= 14 && v <= 19) return kFakeSmash[static_cast<std::size_t>(v - 14)];
  switch (state) {
    case PlayerAnimationStates::Stumble:
      return kStumble;
    case PlayerAnimationStates::Drop:
      return kDrop;
    case PlayerAnimationStates::Fall:
      return kFall;
    case PlayerAnimationStates::AirDunk:
      return kAirDunk;
    case PlayerAnimationStates::TAKESHOT:
      return kTakeShot;
    default:
      return "";  // Fake_6 and Smash_6 play nothing
  }
}

int AnimationStateModel(PlayerAnimationStates state) {
  const int v = static_cast<int>(state);
  // IDLE shares model 0 with the first running state; the running states follow the steps.
  if (v == 0) return 0;
  if (v >= 1 && v <= 5) return v - 1;
  return -1;
}

// The inverse of AnimationStateModel for running states: step 2 gives state 3, whose model is 2.
// Steps outside 0..4 are clamped.
PlayerAnimationStates RunningStateOfStep(int step) {
  if (step < 0) step = 0;
  if (step > 4) step = 4;
  return static_cast<PlayerAnimationStates>(step + 1);
}
