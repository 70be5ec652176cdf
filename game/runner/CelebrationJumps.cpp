/*
 * Maps a celebration index to its jump state: 0 to 3 give Fake_1 to Fake_4, 4 gives Fake_0, and
 * unlisted values give IDLE.
 */
#include "game/runner/CelebrationJumps.h"

PlayerAnimationStates JumpStateOfAnim(int selectedAnim) {
  switch (selectedAnim) {
    case 0:
      return PlayerAnimationStates::Fake_1;
    case 1:
      return PlayerAnimationStates::Fake_2;
    case 2:
      return PlayerAnimationStates::Fake_3;
    case 3:
      return PlayerAnimationStates::Fake_4;
    case 4:
      return PlayerAnimationStates::Fake_0;
    case 5:
      return PlayerAnimationStates::Fake_5;
    default:
      return PlayerAnimationStates::IDLE;
  }
}
