#pragma once
// The runner as the level sees it: the root with CharController, EndGameController and
// FailController, its charTransform, the character pack with one model per power step (each with
// an Animator and a SubCharController), the cape, the particle effects and the head bar.
//
// Until the skins land there is one pack: the five models grow with the power step and wear the
// step's colour, so the step reads at a glance. Every pack slot of CharController::charPack points
// at it, so any selected skin shows these models.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
class AnimationLibrary;
}

/// The controller every runner model plays (content/anim/controllers).
inline constexpr const char* kRunnerControllerName = "Runner";

/// Builds the runner under the world's root. `anims` must hold the humanoid rig and the runner's
/// controller; a missing one throws std::runtime_error naming it.
engine::GameObject* BuildRunner(engine::World& world, const engine::AnimationLibrary& anims);
