#pragma once
// "FinishLine": a checkered strip across the road under an arch, with the trigger
// (FinishController) that hands the runner to the end game. Level files place it where the track
// path ends; its local origin sits on the road's centre line, z along the track.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

class PrefabRegistry;

engine::GameObject* BuildFinishLine(engine::World& world, engine::Transform* parent);

/// Adds the runner's level-placed prefabs ("FinishLine").
void RegisterRunnerPrefabs(PrefabRegistry& registry);
