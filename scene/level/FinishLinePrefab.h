#pragma once
// "FinishLine": an arch across the road at the end of the track, its banner and the trigger that
// hands the runner to the end game (FinishController). Its origin stands on the track's centre
// line, facing along the track.
namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class PrefabRegistry;

engine::GameObject* BuildFinishLine(engine::World& world, engine::Transform* parent);
/// Adds "FinishLine" unless something registered it already.
void RegisterFinishLinePrefab(PrefabRegistry& registry);
