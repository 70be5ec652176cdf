#pragma once
// The runner's 18 character packs. Every pack object exists from the start (the runner's
// charPack lists them all), but a pack's five models are built the first time it is worn: one
// pack of five models is what a run shows, and building all 90 models (with 18 balls in each
// holder) costs the start-up more than the rest of the game together.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "scene/characters/CharacterContent.h"
#include "scene/characters/CharacterModel.h"

namespace engine {
class AnimatorController;
class GameObject;
class Rig;
class Transform;
}  // namespace engine

/// Builds the five models of `skin` under `pack`, one per step of `looks`, named "Model_0" to
/// "Model_4" in step order; returns them.
std::vector<engine::GameObject*> BuildPackModels(engine::World& w, const characters::CharacterKit& kit,
                                                 const engine::Rig& rig, engine::Transform& pack, const SkinLook& skin,
                                                 const CharacterContent& looks,
                                                 const std::shared_ptr<const engine::AnimatorController>& controller);

class CharController;

class CharacterPackSource : public engine::Component {
 public:
  std::string TypeName() const override { return "CharacterPackSource"; }
  std::shared_ptr<const CharacterContent> looks;
  std::shared_ptr<const characters::CharacterKit> kit;
  std::shared_ptr<const engine::Rig> rig;
  std::shared_ptr<const engine::AnimatorController> controller;
  std::vector<engine::ComponentRef<engine::Transform>> packs;  // by pack index
  /// Called for every model built (the runner adds its event relay).
  std::function<void(engine::GameObject& model)> onModel;

  /// Builds pack `index`'s models unless it has them; false for an index without a pack.
  bool EnsurePack(int index);
  bool IsBuilt(int index) const;
};

/// Gives `root` the pack source and makes the 18 empty pack objects under `carrier`, listed in the
/// runner's charPack; the runner asks for a pack's models when it wears it, and every model gets
/// the runner's event relay.
CharacterPackSource& AttachCharacterPacks(engine::GameObject& root, engine::Transform& carrier, CharController& runner,
                                          const CharacterContent& looks, std::shared_ptr<const engine::Rig> rig,
                                          std::shared_ptr<const engine::AnimatorController> controller);
