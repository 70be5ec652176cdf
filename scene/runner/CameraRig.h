#pragma once
// The game camera with its SmoothCamFollower, under the runner root so it rides along the track
// and follows the steering offset in local coordinates. Tagged "MainCamera".
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

engine::GameObject* BuildCameraRig(engine::World& world, engine::GameObject& runnerRoot);
