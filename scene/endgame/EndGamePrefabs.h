#pragma once
// The end-game prefabs:
//   "EndGameHoop"      the hoop group (EndGameHoopController): a door at the start of the finish
//                      path, nine stations "X1" .. "X9" along it (an end-game hoop built from the
//                      "Hoop" prefab, a distance sign, floor marks, and between stations a defender)
//                      and the stop volume at the far end. Needs "Hoop" registered first.
//   "EndGameDefender"  one defender mover with its model (comes from the left; stations alternate).
// and the duel's panel on the screen (BuildDuelPanel), which the runner's builder hangs on its canvas.
//
// Group layout (the group's local space, its origin where the finish path starts, z along it):
// station k (0..8) holds its hoop at z = StationDistance(k), the distance the runner is sent to
// for the multiplier state "X(k+1)"; the defender before station k + 1 waits halfway between.
#include <memory>

#include "game/endgame/SwipeDir.h"

namespace engine {
class AnimationLibrary;
class GameObject;
class Transform;
class World;
}  // namespace engine

class EndGameController;
class PrefabRegistry;

namespace endgame_prefab {

constexpr int kStationCount = 9;
/// Distance along the finish path of station k's hoop (16.45 for X1, 10 more per station).
constexpr float StationDistance(int k) { return 16.45f + 10.0f * static_cast<float>(k); }

/// The group. `registry` must hold "Hoop"; `anims` the humanoid rig and the "Idle" and "Run" clips.
engine::GameObject* BuildEndGameHoop(engine::World& world, engine::Transform* parent, const PrefabRegistry& registry,
                                     const engine::AnimationLibrary& anims);
/// One defender mover (EndGameEnemyMovePlayer) and its model (EndgameDefender) coming from `side`.
/// Throws std::runtime_error when `anims` lacks the humanoid rig or its clips.
engine::GameObject* BuildEndGameDefender(engine::World& world, engine::Transform* parent, SwipeDir side,
                                         const engine::AnimationLibrary& anims);
/// The duel's panel under `canvas` (a screen canvas' transform): the bar across the top, the two
/// swipe marks and a hint. Wires uIDirPanel, uIElems, tutorial and duelBar of `controller` and
/// starts hidden.
engine::GameObject* BuildDuelPanel(engine::World& world, engine::Transform* canvas, EndGameController& controller);

}  // namespace endgame_prefab

/// Adds "EndGameHoop" and "EndGameDefender". The group's builder builds its hoops through
/// `registry` when it runs, so the registry must outlive the builders.
void RegisterEndGamePrefabs(PrefabRegistry& registry, std::shared_ptr<const engine::AnimationLibrary> anims);
