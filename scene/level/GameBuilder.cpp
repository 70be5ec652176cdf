/*
 * Builds the game's objects in dependency order and wires them to each other, with the game
 * manager first because the others read the store it opens. Content loaders report their problems
 * as lists, which are gathered in the returned scene and logged together once the levels are
 * built. Pools, level roots and the end-game group share one prefab registry, which a component on
 * the manager's object keeps alive. The screens come last, since they need the runner's looks and
 * the ad manager.
 */
#include "scene/level/GameBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/flow/EnviromentController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "scene/anim/Celebrations.h"
#include "scene/characters/CharacterContent.h"
#include "scene/characters/CharacterPacks.h"
#include "scene/characters/MenuPreview.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/level/EnvironmentThemes.h"
#include "scene/level/FinishLinePrefab.h"
#include "scene/level/GameContentHolder.h"
#include "scene/level/GameUi.h"
#include "scene/level/LevelBuilder.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/level/RunnerLevelContract.h"
#include "scene/runner/CameraRig.h"
#include "scene/runner/RunnerPrefab.h"
#include "scene/track/QuizContent.h"
#include "scene/track/TrackPrefabs.h"
#include "sdk/services/AdManager.h"

GameScene BuildGame(engine::World& world, const GameOptions& options) {
  GameScene scene;
  engine::Time::SetFixedDeltaTime(0.02f);

  // The game manager comes first: its creation opens the value store the rest reads.
  engine::GameObject* gmObj = world.Create("GameManager");
  auto* gameManager = gmObj->AddComponent<GameManager>();
  scene.gameManager = gameManager;
  auto* content = gmObj->AddComponent<GameContentHolder>();
  auto anims = std::make_shared<engine::AnimationLibrary>();
  anims->LoadDirectory(options.contentDir + "/anim");
  content->anims = anims;
  content->registry = std::make_shared<PrefabRegistry>();
  content->quiz = std::make_shared<QuizContent>(QuizContent::Load(options.contentDir + "/quiz"));
  for (const std::string& p : content->quiz->problems) scene.contentErrors.push_back(p);
  // The reference outlives this function's locals because the content holder keeps the shared
  // pointer. Prefabs must be registered before the end-game group, the pools or the levels are
  // built from it.
  PrefabRegistry& registry = *content->registry;
  RegisterTrackPrefabs(registry, anims);
  RegisterEndGamePrefabs(registry, anims);
  RegisterFinishLinePrefab(registry);

  engine::GameObject* adObj = world.Create("AdManager");
  auto* ads = adObj->AddComponent<KiteSDK::AdManager>();

  engine::GameObject* sun = world.Create("Sun");
  sun->transform().SetPositionAndRotation({0, 20, 0}, engine::Quaternion::Euler(40, -35, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.15f;
  light->shadowStrength = 0.6f;

  scene.environment = BuildEnvironment(world);

  const CharacterContent looks = CharacterContent::Load(options.contentDir + "/characters");
  for (const std::string& p : looks.problems) scene.contentErrors.push_back(p);
  engine::GameObject* runnerObj = BuildRunner(world, *anims, looks);
  runnerObj->AddComponent<RunnerLevelContract>();
  auto* runner = runnerObj->GetComponent<CharController>();
  scene.runner = runner;
  // Without a rig or a camera in it, scene.camera stays empty and the build goes on. The far plane
  // becomes at most 140 + 20 = 160, and a shorter one is kept.
  if (engine::GameObject* cam = BuildCameraRig(world, *runnerObj))
    if (auto* camera = cam->GetComponentInChildren<engine::Camera>()) {
      // Past the themes' fog end everything is the fog's colour: not drawing it costs nothing to
      // see and saves a software renderer most of the level ahead.
      camera->farClipPlane = std::min(camera->farClipPlane, kThemeFogEnd + 20.0f);
      // Clears only the preview layer's bit, so the game camera skips the menu's preview figures
      // and still draws its other layers.
      camera->cullingMask &= ~(1u << kMenuPreviewLayer);
      scene.camera = camera;
    }

  engine::GameObject* lmObj = world.Create("LevelManager");
  auto* levels = lmObj->AddComponent<LevelManager>();
  scene.levelManager = levels;
  levels->mainC = runner;
  levels->constantObj.emplace_back(*runnerObj);

  LevelContent read;
  // A custom pools file counts only together with custom level files; without those, the whole
  // levels folder is read and poolsFile is ignored.
  if (options.levelFiles.empty()) {
    read = ReadLevelContent(options.contentDir + "/levels");
  } else {
    const std::vector<std::filesystem::path> files(options.levelFiles.begin(), options.levelFiles.end());
    read = ReadLevelFiles(files,
                          options.poolsFile.empty() ? options.contentDir + "/levels/pools.json" : options.poolsFile);
  }
  for (auto& e : read.errors) scene.contentErrors.push_back(std::move(e));
  // Stays null when the group can't be built or lacks the controller. The levels are still built,
  // with that null in their context.
  EndGameHoopController* endgame = nullptr;
  try {
    if (engine::GameObject* group = registry.Build("EndGameHoop", world, nullptr))
      endgame = group->GetComponent<EndGameHoopController>();
  } catch (const std::exception& e) {
    scene.contentErrors.push_back(std::string("EndGameHoop: ") + e.what());
  }
  auto road = engine::Material::Create(engine::Color::Hex(0xF3A35C), engine::ShaderKind::Lit, "Road");
  // One context serves the pools and the level roots, so they share the same runner, end-game
  // group and road material.
  LevelBuildContext ctx{world, registry, content->quiz, runner, endgame, road};
  BuildPools(ctx, *levels, read.pools);
  for (std::size_t i = 0; i < read.levels.size(); ++i)
    levels->levelControllers.emplace_back(BuildLevelRoot(ctx, read.levels[i], static_cast<int>(i)));
  // Must come after the last loader that adds to the list, or its problems would be returned but
  // not logged.
  for (const std::string& e : scene.contentErrors) engine::Log::Error(e);

  GameUi ui = BuildGameUi(world, *ads);
  // BuildRunner must have put this component on the runner, as its looks and kit are read straight
  // away for the preview.
  CharacterPackSource* packs = runnerObj->GetComponent<CharacterPackSource>();
  BuildMenuPreview(world, ui.startScreen->transform(), *ui.uiManager, packs->looks, packs->kit,
                   anims->FindRig("humanoid"), anims->Controller(kRunnerControllerName),
                   anims->Controller(kCelebrationControllerName));
  BuildSplash(world);
  scene.canvas = engine::ObjectRef(*ui.canvas);
  scene.boosterButton = engine::ObjectRef(*ui.boosterButton);
  // The manager was created before the screens and the runner, so these links can only be filled
  // in now, still ahead of the first frame.
  gameManager->tutorial = engine::ObjectRef(*ui.tutorial);
  gameManager->charC = runner;
  return scene;
}
