#pragma once
// The celebrations of the skins shop are the runner's ground dunks: the selected one decides the
// jump a hoop plays. The shop's previews play the same states.
#include "game/runner/PlayerAnimationStates.h"

/// The ground jump of celebration `selectedAnim` (the persisted SelectedAnim); IDLE stands for
/// "none" (no jump, and no defender animation).
PlayerAnimationStates JumpStateOfAnim(int selectedAnim);
