#pragma once
// The runner as the level sees it: the root with CharController, EndGameController and
// FailController, its charTransform, the character pack with one model per power step (each with
// an Animator and a SubCharController), the cape, the particle effects and the head bar.
//
// There are 18 packs (content/characters): three skin themes of six, five models each that grow
// with the power step; the saved skin selection picks the pack the runner wears.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "scene/characters/CharacterContent.h"

namespace engine {
class AnimationLibrary;
}

/// The controller every runner model plays (content/anim/controllers).
inline constexpr const char* kRunnerControllerName = "Runner";

/// Builds the runner under the world's root. `anims` must hold the humanoid rig and the runner's
/// controller; a missing one throws std::runtime_error naming it. `looks` gives the packs, the
/// balls and the head bar (the built-in looks by default).
engine::GameObject* BuildRunner(engine::World& world, const engine::AnimationLibrary& anims,
                                const CharacterContent& looks = CharacterContent::Defaults());
