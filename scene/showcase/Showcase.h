#pragma once
// One scene that exercises everything the renderer, the interface, animation and audio offer: the
// reference for how the game will look. Built from code; only the animation (the shared rig, its
// clips and controllers) comes from content/anim.
#include <string>

namespace engine {
class World;
class GameObject;
class Animator;
class Camera;
class RectTransform;
}  // namespace engine

/// What the showcase built, for callers that look at it afterwards (the render test's probes).
struct ShowcaseScene {
  engine::Camera* camera = nullptr;
  engine::GameObject* runner = nullptr;
  engine::Animator* runnerAnimator = nullptr;  // on the runner's model: "Run", and "Dribble" above it
  engine::GameObject* greenGate = nullptr;
  engine::GameObject* redGate = nullptr;
  engine::GameObject* hoopGate = nullptr;       // recoloured by a per-renderer override
  engine::GameObject* plainHoopGate = nullptr;  // the same shared material, untouched
  engine::RectTransform* caption = nullptr;
  engine::RectTransform* button = nullptr;
  float roadWidth = 0.0f;
};

/// `animFolder` is the content's "anim" folder. Throws std::runtime_error when it cannot be loaded.
ShowcaseScene BuildShowcase(engine::World& world, const std::string& animFolder);

/// Writes where the scene's landmarks are on the screen now, as JSON in picture coordinates
/// (pixels, origin top-left): the road ahead of the runner, the gates' frames, the caption's
/// rectangle. The render test checks the screenshot's pixels there.
bool WriteShowcaseProbes(const ShowcaseScene& scene, const std::string& path);
