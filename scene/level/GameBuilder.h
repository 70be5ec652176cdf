#pragma once
// The whole game in one world: the managers, the light, the environment themes, the runner and
// its camera, the pools and level roots of content/levels, the end-game group and the screens.
// The program and the tests build the game the same way; nothing runs until the world's first
// frame (the game manager's start-up then builds the current level).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class AnimationLibrary;
class Camera;
class GameObject;
class World;
}  // namespace engine

class CharController;
class EnviromentController;
class GameManager;
class LevelManager;
class PrefabRegistry;
class QuizContent;
struct GameUi;

struct GameOptions {
  GameOptions() = default;
  explicit GameOptions(std::string content) : contentDir(std::move(content)) {}

  /// The content folder (levels/, anim/, quiz/).
  std::string contentDir;
  /// Level files to play instead of contentDir's levels (empty: the game's own levels), with the
  /// pools of `poolsFile` (empty: contentDir's).
  std::vector<std::string> levelFiles;
  std::string poolsFile;
};

/// What the builder made, for callers that look at it afterwards; weak references, as the world
/// owns it all.
struct GameScene {
  engine::ComponentRef<GameManager> gameManager;
  engine::ComponentRef<LevelManager> levelManager;
  engine::ComponentRef<CharController> runner;
  engine::ComponentRef<EnviromentController> environment;
  engine::ComponentRef<engine::Camera> camera;
  engine::ObjectRef canvas;
  engine::ObjectRef boosterButton;
  /// Content problems found while building (bad files are left out; the game runs without them).
  std::vector<std::string> contentErrors;
};

/// Throws std::runtime_error when the animation content cannot be loaded (the runner needs it).
/// A preference store must be open (engine::PreferenceStore::Open).
GameScene BuildGame(engine::World& world, const GameOptions& options);
