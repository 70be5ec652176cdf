#include "game/runner/PlayerAnimationStates.h"

std::string_view AnimationStateName(PlayerAnimationStates state) {
  switch (state) {
    case PlayerAnimationStates::IDLE:
      return "IDLE";
    case PlayerAnimationStates::WALK_Type_1:
      return "WALK_Type_1";
    case PlayerAnimationStates::WALK_Type_2:
      return "WALK_Type_2";
    case PlayerAnimationStates::RUN_Type_1:
      return "RUN_Type_1";
    case PlayerAnimationStates::Style_Type_1:
      return "Style_Type_1";
    case PlayerAnimationStates::Style_Type_2:
      return "Style_Type_2";
    case PlayerAnimationStates::Fake_0:
      return "Fake_0";
    case PlayerAnimationStates::Fake_1:
      return "Fake_1";
    case PlayerAnimationStates::Fake_2:
      return "Fake_2";
    case PlayerAnimationStates::Fake_3:
      return "Fake_3";
    case PlayerAnimationStates::Fake_4:
      return "Fake_4";
    case PlayerAnimationStates::Fake_5:
      return "Fake_5";
    case PlayerAnimationStates::Fake_6:
      return "";
    case PlayerAnimationStates::Stumble:
      return "Stumble";
    case PlayerAnimationStates::Smash_0:
      return "Fake_0_Smash";
    case PlayerAnimationStates::Smash_1:
      return "Fake_1_Smash";
    case PlayerAnimationStates::Smash_2:
      return "Fake_2_Smash";
    case PlayerAnimationStates::Smash_3:
      return "Fake_3_Smash";
    case PlayerAnimationStates::Smash_4:
      return "Fake_4_Smash";
    case PlayerAnimationStates::Smash_5:
      return "Fake_5_Smash";
    case PlayerAnimationStates::Smash_6:
      return "";
    case PlayerAnimationStates::Drop:
      return "Drop";
    case PlayerAnimationStates::Fall:
      return "Fall";
    case PlayerAnimationStates::AirDunk:
      return "onAir_Dunk";
    case PlayerAnimationStates::TAKESHOT:
      return "TAKESHOT";
  }
  return "";
}

int AnimationStateModel(PlayerAnimationStates state) {
  const int v = static_cast<int>(state);
  // IDLE shares model 0 with the first running state; the running states follow the steps.
  if (v == 0) return 0;
  if (v >= 1 && v <= 5) return v - 1;
  return -1;
}

PlayerAnimationStates RunningStateOfStep(int step) {
  if (step < 0) step = 0;
  if (step > 4) step = 4;
  return static_cast<PlayerAnimationStates>(step + 1);
}
