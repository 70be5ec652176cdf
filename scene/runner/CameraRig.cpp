/*
 * Creates the main camera as a child of the runner root, puts it in the follower's rest pose and
 * then adds the follower with its limits.
 */
#include "scene/runner/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/runner/SmoothCamFollower.h"

using namespace engine;

GameObject* BuildCameraRig(World& world, GameObject& runnerRoot) {
  GameObject* cam = world.Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetParent(&runnerRoot.transform(), false);
  // The rest constants are offsets from the runner root, so they are set as local values after
  // parenting.
  cam->transform().SetLocalPosition({0.0f, SmoothCamFollower::kRestY, SmoothCamFollower::kRestZ});
  cam->transform().SetLocalEulerAngles({SmoothCamFollower::kRestPitch, 0.0f, 0.0f});
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 60.0f;
  camera->farClipPlane = 400.0f;
  auto* follow = cam->AddComponent<SmoothCamFollower>();
  follow->minX = -2.0f;
  follow->maxX = 2.0f;
  follow->followSpeed = 6.0f;
  return cam;
}
