/*
 * Ties the clean-up of KiteTween's static maps to the life of a world: Watch asks the object's
 * world for this system, and the destructor sweeps out the ids that no longer resolve to an
 * object.
 */
#include "sdk/motion/KiteTweenRegistries.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "sdk/motion/KiteTween.h"

namespace KiteSDK {

KiteTweenRegistries::~KiteTweenRegistries() { DropGone(); }

void KiteTweenRegistries::Watch(engine::GameObject& obj) { obj.world().GetSystem<KiteTweenRegistries>(); }

// Makes no Stop call: erasing an entry only releases the map's share of its timer. The maps span
// worlds, so objects still found elsewhere keep their entries.
void KiteTweenRegistries::DropGone() {
  auto gone = [](const auto& entry) { return engine::GameObject::FindByInstanceId(entry.first) == nullptr; };
  for (auto* registry : {&KiteTween::moveItems, &KiteTween::scaleItems, &KiteTween::rotateItems})
    std::erase_if(*registry, gone);
  for (auto* registry :
       {&KiteTween::moveItemsCannotStop, &KiteTween::scaleItemsCannotStop, &KiteTween::rotateItemsCannotStop})
    std::erase_if(*registry, gone);
}

}  // namespace KiteSDK
