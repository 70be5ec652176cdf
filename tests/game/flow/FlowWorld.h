#pragma once
// A small world with the flow managers and empty levels, for tests of the game flow without the
// runner, the track objects or the screens.
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UIManager.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

struct FlowWorld {
  testsupport::TempStore store;  // before the world: the game manager opens the values on creation
  engine::World world;
  GameManager* gm = nullptr;
  LevelManager* levels = nullptr;
  UIManager* ui = nullptr;
  UIController* uiController = nullptr;
  std::vector<LevelController*> roots;

  explicit FlowWorld(int levelCount = 6) {
    engine::Input::Reset();
    GameManager::gameState = GameStates::Wait;
    gm = world.Create("GameManager")->AddComponent<GameManager>();
    levels = world.Create("LevelManager")->AddComponent<LevelManager>();
    engine::GameObject* canvas = world.Create("Canvas");
    ui = canvas->AddComponent<UIManager>();
    uiController = canvas->AddComponent<UIController>();
    for (int i = 0; i < levelCount; ++i) {
      engine::GameObject* root = world.Create("Level_" + std::to_string(i));
      auto* c = root->AddComponent<LevelController>();
      engine::GameObject* holder = world.Create("Items");
      holder->transform().SetParent(&root->transform(), false);
      c->holders.emplace_back(*holder);
      levels->levelControllers.emplace_back(c);
      roots.push_back(c);
    }
  }
  /// Frames of 1/60 s of real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame();
      world.Frame(1.0 / 60.0);
    }
  }
};
