#pragma once
// One model of a character pack: a humanoid of primitives on the shared rig, in a skin's colours
// and features (hair, headband, sleeves, shoes, the shirt number front and back) and a power
// step's proportions. The model root is scaled uniformly by the step, about the feet, so every
// model stands on the ground and each step stands taller than the one before.
//
// The hips carry the ball holder "basketball" right after the rig's three bone children, with the
// 18 shop balls as its children in ball-index order (all hidden but the first; the runner shows
// the selected one).
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "scene/characters/CharacterContent.h"
#include "scene/prefabs/Humanoid.h"
#include "scene/prefabs/PrefabKit.h"

namespace characters {

/// The materials of one skin, shared by its five models.
struct SkinMaterials {
  std::shared_ptr<engine::Material> skin, jersey, trim, shorts, number, hair, headband, sleeve, shoes, soles, socks,
      gold, eyes;
  std::shared_ptr<engine::Mesh> numberMesh;  // front and back digits of the skin's number
  static SkinMaterials For(const SkinLook& look);
};

/// The shop balls' meshes, each made when something first asks for it and shared while anything
/// holds it: every model carries all the balls, and the game shows one of them.
class BallMeshes {
 public:
  explicit BallMeshes(std::vector<BallLook> looks);
  std::size_t size() const { return looks_.size(); }
  std::shared_ptr<engine::Mesh> Get(std::size_t i);

 private:
  std::vector<BallLook> looks_;
  std::vector<std::weak_ptr<engine::Mesh>> made_;
};

/// What every model of a scene shares: the primitives and the shop balls' meshes.
struct CharacterKit {
  prefab::Meshes meshes;
  std::shared_ptr<engine::Mesh> eye;               // a few pixels on the screen: a coarse sphere does
  std::shared_ptr<engine::Mesh> chain;             // a thin ring: few sides do
  std::shared_ptr<BallMeshes> balls;               // one per shop ball, vertex coloured
  std::shared_ptr<engine::Material> ballMaterial;  // white: the vertex colours are the ball's
  explicit CharacterKit(const std::vector<BallLook>& looks);
};

/// A ball of the shop, `size` across, as one mesh (its pattern and seams in vertex colours).
std::shared_ptr<engine::Mesh> BallMesh(const BallLook& look);
/// The digits of `number` (0..99) in seven-segment bars of boxes, on the front (z = +0.5) and the
/// back (z = -0.5) of a unit slab, each side reading the right way round from its own side.
std::shared_ptr<engine::Mesh> NumberMesh(int number);

/// The diameter of a ball in the holder, in model units (before the step's scale).
inline constexpr float kBallSize = 0.3f;

/// Builds model `step` of a pack under `parent`. Throws std::runtime_error when the rig lacks a
/// bone the body needs.
prefab::HumanoidParts BuildCharacterModel(engine::World& w, const CharacterKit& kit, const engine::Rig& rig,
                                          engine::Transform* parent, const SkinLook& look, const SkinMaterials& mats,
                                          const StepLook& step,
                                          std::shared_ptr<const engine::AnimatorController> controller);

}  // namespace characters

namespace characters {
/// The box around everything `model` draws now (its active mesh renderers), in world space; false
/// when it draws nothing.
bool ModelWorldBounds(engine::GameObject& model, engine::Vector3& min, engine::Vector3& max);
}  // namespace characters
