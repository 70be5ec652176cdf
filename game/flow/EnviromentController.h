#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "game/flow/ObjectMaterialCombinations.h"

namespace engine {
class MeshRenderer;
}

/// Dresses the loaded level in one of the environment themes: every five levels the next theme,
/// the themes repeating in order.
class EnviromentController : public engine::Component {
 public:
  /// A later one logs an error and stays unregistered.
  static inline EnviromentController* Instance = nullptr;

  std::string TypeName() const override { return "EnviromentController"; }

  std::vector<ObjectMaterialCombinations> objectMaterialCombinations;
  engine::ComponentRef<engine::MeshRenderer> startAreaRend;

  void Awake() override;
  void OnDestroy() override;

  void Init() { SetLevelEnviroment(); }
  void SetLevelEnviroment();
  /// The theme of `currentLevel` among `themeCount` themes.
  static int ThemeIndex(int currentLevel, int themeCount);
};
