/*
 * Fills a registry with named builders for the track objects. Each entry is a closure holding a
 * shared reference to one kit; when called, it passes the world, the kit and the parent to a Build
 * function. Registration itself builds nothing but the kit.
 */
#include "scene/track/TrackPrefabs.h"

#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/track/ChoiceGatePrefab.h"
#include "scene/track/DefenderPrefabs.h"
#include "scene/track/HoopPrefab.h"
#include "scene/track/JumpPadPrefab.h"
#include "scene/track/PickupPrefabs.h"
#include "scene/track/StackAndKeyPrefabs.h"

using namespace track_prefab;

void RegisterTrackPrefabs(PrefabRegistry& registry, std::shared_ptr<const engine::AnimationLibrary> anims) {
  // One kit for every object the registry builds: meshes and materials are shared, not copied.
  auto kit = std::make_shared<const TrackKit>(std::move(anims));
  // Copying `kit` and `build` into the inner lambda keeps them usable from the registry entry
  // after this function returns.
  auto add = [&](const char* name, GameObject* (*build)(World&, const TrackKit&, Transform*)) {
    registry.Add(name, [kit, build](World& w, Transform* parent) { return build(w, *kit, parent); });
  };
  add("ChoiceGate", BuildChoiceGate);
  add("QuizGate", BuildQuizGate);
  add("Hoop", BuildHoop);
  add("Ball", BuildBall);
  add("BallRow", BuildBallRow);
  add("Cone", BuildCone);
  add("JumpPad", BuildJumpPad);
  add("VideoStack", BuildVideoStack);
  add("Key", BuildKey);
  // These builders take an extra bool, which the pointer type of `add` has no place for, so their
  // lambdas fix the flag.
  registry.Add("Barbell", [kit](World& w, Transform* p) { return BuildBarbell(w, *kit, p, false); });
  registry.Add("BadBarbell", [kit](World& w, Transform* p) { return BuildBarbell(w, *kit, p, true); });
  registry.Add("Defender", [kit](World& w, Transform* p) { return BuildDefender(w, *kit, p, false); });
  registry.Add("MovingDefender", [kit](World& w, Transform* p) { return BuildDefender(w, *kit, p, true); });
  registry.Add("SlidingDefender", [kit](World& w, Transform* p) { return BuildSlidingDefender(w, *kit, p, false); });
}
