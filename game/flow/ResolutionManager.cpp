/*
 * Sorts the screen into one of three classes by its height over its width, then writes the scale
 * and position authored for that class onto each listed object. Objects without an entry for the
 * class keep what the scene gave them.
 */
#include "game/flow/ResolutionManager.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

void ResolutionManager::Awake() {
  if (!instance) instance = this;  // a later one stays unregistered, silently
}

void ResolutionManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

ResolutionManager::Device ResolutionManager::DeviceOf(int width, int height) {
  if (width <= 0) return Device::IphoneX;  // no width: as tall as a screen can be
  const float ratio = static_cast<float>(height) / static_cast<float>(width);
  // 2048 by 1536 gives 1.333 and lands here, 1334 by 750 gives 1.779 and passes the next test,
  // 2436 by 1125 gives 2.165 and falls through. A screen wider than tall is below 1 and also lands
  // here.
  if (ratio <= 1.34f) return Device::IPad;
  if (ratio <= 1.78f) return Device::Iphone8;
  return Device::IphoneX;
}

ResolutionManager::Device ResolutionManager::GetDevice() {
  return DeviceOf(engine::Screen::width(), engine::Screen::height());
}

void ResolutionManager::Init() {
  const Device device = GetDevice();
  for (const Item& item : items) {
    engine::GameObject* obj = item.tra.Get();
    if (!obj) continue;
    for (const Cihaz& entry : item.cihazs) {
      // There is no break after a match: several entries for one class are applied in order, and
      // the last one wins.
      if (entry.device != device) continue;
      if (entry.setScale) obj->transform().SetLocalScale({entry.scaleMiktar, entry.scaleMiktar, entry.scaleMiktar});
      if (entry.setPosition) {
        if (auto* rect = obj->GetComponent<engine::RectTransform>())
          rect->SetAnchoredPosition({entry.position.x, entry.position.y});
        else
          obj->transform().SetLocalPosition(entry.position);
      }
    }
  }
}
