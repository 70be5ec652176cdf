/*
 * Thin wrappers over the road-map strip and the current event system, reached through one
 * registered instance; a missing strip is ignored.
 */
#include "game/ui/UIController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

void UIController::Awake() {
  if (Instance && Instance != this) {
    engine::Log::Error("Instacen of " + TypeName() + " has multiple intances");
    return;
  }
  Instance = this;
}

void UIController::OnDestroy() {
  // An unregistered duplicate leaves the pointer alone.
  if (Instance == this) Instance = nullptr;
}

bool UIController::UIEventCheck() const {
  const engine::EventSystem* events = engine::EventSystem::current();
  // Without an event system the answer is false, as if no touch were on the interface.
  return events && events->IsAnyPointerOverGameObject();
}

void UIController::SetLevelText(bool isactive) {
  if (engine::GameObject* strip = levelRoadMap.Get()) strip->SetActive(isactive);
}

void UIController::OpenLevelOpened() { SetLevelText(false); }
