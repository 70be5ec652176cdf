/*
 * Picks a theme from the saved level counter and applies it to the start area, the current level's
 * road and the scenery. It runs when a level is initialised and once more during start-up; the
 * road is dressed only if LevelManager already has a current level with a road renderer.
 */
#include "game/flow/EnviromentController.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "sdk/data/DataModel.h"

void EnviromentController::Awake() {
  if (Instance && Instance != this) {
    engine::Log::Error("Instace of " + TypeName() + " has multiple intances");
    return;
  }
  Instance = this;
}

void EnviromentController::OnDestroy() {
  // A duplicate that never registered must not clear the registered one.
  if (Instance == this) Instance = nullptr;
}

// With 3 themes, levels 0 to 4 give 0 and 5 to 9 give 1; level 15 gives (20 / 5 - 1) % 3 = 0
// again. No themes gives -1.
int EnviromentController::ThemeIndex(int currentLevel, int themeCount) {
  if (themeCount <= 0) return -1;
  // C++ division truncates toward zero like the game's integer arithmetic; a negative result
  // (a negative level counter) is clamped.
  const int index = ((currentLevel + 5) / 5 - 1) % themeCount;
  return index < 0 ? 0 : index;
}

void EnviromentController::SetLevelEnviroment() {
  const int index =
      ThemeIndex(KiteSDK::DataModel::CurrentLevel().Value(), static_cast<int>(objectMaterialCombinations.size()));
  if (index < 0) return;
  // The road map's own panel is hidden here once the road map lands.
  const ObjectMaterialCombinations& theme = objectMaterialCombinations[static_cast<std::size_t>(index)];
  if (engine::MeshRenderer* start = startAreaRend.Get(); start && theme.StartAreaMaterial)
    start->SetSharedMaterial(theme.StartAreaMaterial);
  if (LevelManager::instance)
    if (LevelController* level = LevelManager::instance->GetCurrentLevelController())
      if (engine::MeshRenderer* road = level->GetCurrentRoadRend(); road && theme.RoadMaterial)
        road->SetSharedMaterial(theme.RoadMaterial);
  // Hiding comes first, or scenery that is itself a child would be switched off again.
  for (engine::Transform* child : std::vector<engine::Transform*>(transform().children()))
    child->gameObject().SetActive(false);
  if (engine::GameObject* scenery = theme.EnviromentObject.Get()) scenery->SetActive(true);
}
