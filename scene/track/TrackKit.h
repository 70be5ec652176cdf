#pragma once
// What every track prefab shares: the primitive meshes, the gate and pickup materials, the
// defenders' animation content, and small builders for the parts several prefabs use.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/render/TextLabel.h"
#include "scene/prefabs/PrefabKit.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

class EnemyController;

namespace track_prefab {

/// The controllers the track's defenders play (content/anim/track).
inline constexpr const char* kDefenderControllerName = "TrackDefender";
inline constexpr const char* kSlideControllerName = "DefenderSlide";

using namespace prefab;

/// Where a gate frame's posts stand either side of its middle (a gate's own units).
constexpr float kGatePostX = 1.3f;

struct TrackKit {
  explicit TrackKit(std::shared_ptr<const engine::AnimationLibrary> anims);

  Meshes m;
  std::shared_ptr<const engine::AnimationLibrary> anims;
  std::shared_ptr<const engine::Rig> rig;
  std::shared_ptr<const engine::AnimatorController> defenderController, slideController;

  // Gate frames and inner panels, coloured and grey.
  std::shared_ptr<Material> green, red, gray, innerGreen, innerRed, innerGray;
  std::shared_ptr<Material> labelPlate, signGreen, signRed, white, dark;
  std::shared_ptr<Material> ballBad, barbellBar, barbellPlate, barbellBad, coneOrange, coneWhite, padBlue, padGlow;
  std::shared_ptr<Material> keyGold, videoPanel;
  std::shared_ptr<Mesh> gateFrame;     // both posts and the beam of a gate, one mesh
  std::shared_ptr<Mesh> disc;          // a round sign facing the camera, 0.62 across
  std::shared_ptr<Mesh> check, cross;  // the signs' symbols
  std::shared_ptr<Mesh> cone;
};

/// A trigger box on `g`, `size` across, centred at `center` (object space).
engine::BoxCollider* TriggerBox(GameObject* g, Vector3 size, Vector3 center);
/// A bold 3D label at `pos` under `parent`, `size` world units per em, outlined.
engine::TextLabel* Label(World& w, Transform* parent, const char* name, Vector3 pos, const std::string& text,
                         float size, Color color, std::shared_ptr<Material> fontMaterial = nullptr);
/// A confetti burst under `parent` that fires each time its object is shown; starts hidden.
GameObject* ShowBurst(World& w, Transform* parent, Vector3 pos);
/// A small sparkle burst for pickups, in `color`; starts hidden.
GameObject* PickupBurst(World& w, Transform* parent, Vector3 pos, Color color);

/// A defender under `root`: a humanoid on the shared rig playing the defender controller, its
/// ragdoll (limbs on the ragdoll layer) and an EnemyController on `root` with a trigger and,
/// when `withHeadText`, a head label. Returns the controller.
EnemyController* Defender(World& w, const TrackKit& kit, GameObject* root, Color jersey, bool withHeadText,
                          float headTextSize);

}  // namespace track_prefab
