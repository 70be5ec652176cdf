#pragma once
// A humanoid of primitives on the shared rig: the rig's bones carry the body parts, so the clips
// made for the rig move it. The model (the child that carries the Animator and the bones) plays
// `controller`. The hips also get the ball holder "basketball" (empty; clips may move it).
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "scene/prefabs/PrefabKit.h"

namespace prefab {

// The rig's proportions are a grown-up's; figures are drawn a little larger so they read well
// from the follow camera.
constexpr float kModelScale = 1.1f;

struct HumanoidParts {
  engine::Animator* animator = nullptr;
  Transform* ballHolder = nullptr;
};

/// Throws std::runtime_error when the rig lacks a bone the body needs.
HumanoidParts Humanoid(World& w, const Meshes& m, const engine::Rig& rig, GameObject* root, Color jersey, Color shorts,
                       std::shared_ptr<const engine::AnimatorController> controller);

}  // namespace prefab
