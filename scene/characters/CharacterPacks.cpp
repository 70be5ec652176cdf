/*
 * Builds the runner's character packs on demand. Attaching makes one bare object per skin and
 * stores in the source component all that a later build needs, so a request by index can be served
 * at any time during a run. Whether a pack is built is read from its child count alone, so nothing
 * else may be parented to a pack object.
 */
#include "scene/characters/CharacterPacks.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/runner/CharController.h"
#include "game/runner/SubCharController.h"
#include "scene/prefabs/PrefabKit.h"

std::vector<engine::GameObject*> BuildPackModels(engine::World& w, const characters::CharacterKit& kit,
                                                 const engine::Rig& rig, engine::Transform& pack, const SkinLook& skin,
                                                 const CharacterContent& looks,
                                                 const std::shared_ptr<const engine::AnimatorController>& controller) {
  const characters::SkinMaterials mats = characters::SkinMaterials::For(skin);
  std::vector<engine::GameObject*> models;
  for (std::size_t s = 0; s < looks.steps.size(); ++s) {
    prefab::HumanoidParts parts =
        characters::BuildCharacterModel(w, kit, rig, &pack, skin, mats, looks.steps[s], controller);
    engine::GameObject& model = parts.animator->gameObject();
    model.SetName("Model_" + std::to_string(s));
    models.push_back(&model);
  }
  return models;
}

bool CharacterPackSource::IsBuilt(int index) const {
  if (index < 0 || index >= static_cast<int>(packs.size())) return false;
  const engine::Transform* pack = packs[static_cast<std::size_t>(index)].Get();
  return pack && pack->childCount() > 0;
}

bool CharacterPackSource::EnsurePack(int index) {
  if (index < 0 || index >= static_cast<int>(packs.size()) || !looks || !kit || !rig) return false;
  engine::Transform* pack = packs[static_cast<std::size_t>(index)].Get();
  if (!pack) return false;
  if (pack->childCount() > 0) return true;
  // A pack index past the end of the skin list wears skin 0: with 18 skins, index 17 gets its own
  // look and index 18 the first one.
  const std::size_t skin = static_cast<std::size_t>(index) < looks->skins.size() ? static_cast<std::size_t>(index) : 0;
  // The range is evaluated once, so the pack's models all exist before the first callback runs.
  for (engine::GameObject* model :
       BuildPackModels(gameObject().world(), *kit, *rig, *pack, looks->skins[skin], *looks, controller))
    if (onModel) onModel(*model);
  return true;
}

CharacterPackSource& AttachCharacterPacks(engine::GameObject& root, engine::Transform& carrier, CharController& runner,
                                          const CharacterContent& looks, std::shared_ptr<const engine::Rig> rig,
                                          std::shared_ptr<const engine::AnimatorController> controller) {
  auto* source = root.AddComponent<CharacterPackSource>();
  source->looks = std::make_shared<const CharacterContent>(looks);
  source->kit = std::make_shared<const characters::CharacterKit>(looks.balls);
  source->rig = std::move(rig);
  source->controller = std::move(controller);
  // Only EnsurePack calls this; models made by calling BuildPackModels directly get no relay.
  source->onModel = [](engine::GameObject& model) { model.AddComponent<SubCharController>(); };
  for (std::size_t p = 0; p < looks.skins.size(); ++p) {
    engine::GameObject* pack = prefab::Make(root.world(), ("CharPack_" + std::to_string(p)).c_str(), &carrier, {});
    runner.charPack.emplace_back(&pack->transform());
    // Appended in step with the runner's list, because the index the runner asks with is used here
    // unchanged.
    source->packs.emplace_back(&pack->transform());
  }
  // The runner's callback holds a component reference instead of the raw pointer, so a request
  // does nothing once the reference no longer resolves.
  engine::ComponentRef<CharacterPackSource> ref(source);
  runner.onPackNeeded = [ref](int index) {
    if (CharacterPackSource* s = ref.Get()) s->EnsurePack(index);
  };
  return *source;
}
