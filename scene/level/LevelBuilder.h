#pragma once
// Builds the levels of content/levels into the scene: the pools (every object made once), one
// level root per level file with its roads, holders, placed objects, key and item records, all
// handed to the LevelManager.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "scene/level/LevelFile.h"

namespace engine {
class BezierPath;
class GameObject;
class Material;
class World;
}  // namespace engine

class CharController;
class EndGameHoopController;
class LevelController;
class LevelManager;
class PrefabRegistry;
class QuizContent;

/// Everything the levels folder holds, read and checked; files with problems are left out (their
/// messages are in `errors`), so the game runs with the rest.
struct LevelContent {
  std::vector<LevelFileData> levels;
  std::vector<PoolEntry> pools;
  std::string poolsWhere = "levels/pools.json";  // how messages name the pools file
  std::vector<std::string> errors;
};

/// Reads pools.json and every level_*.json of `folder`. `prefix` starts each file's name in
/// messages ("levels/").
LevelContent ReadLevelContent(const std::filesystem::path& folder, const std::string& prefix = "levels/");
/// Reads the level files `files`, in the order given (a file may come twice), with the pools of
/// `poolsFile`; messages name each file as given.
LevelContent ReadLevelFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& poolsFile);

/// Where a spot of a level stands, in level-root space.
std::pair<engine::Vector3, engine::Quaternion> ResolveSpot(const LevelSpot& spot, const engine::BezierPath& track);

struct LevelBuildContext {
  engine::World& world;
  const PrefabRegistry& registry;
  std::shared_ptr<const QuizContent> quiz;  // kept alive by the levels that apply it
  CharController* runner = nullptr;
  EndGameHoopController* endgame = nullptr;        // the hoop group every level places at its finish
  std::shared_ptr<engine::Material> roadMaterial;  // until a theme dresses the road
};

/// Builds the pools into `manager` under a new root "Pools". A prefab that fails to build is
/// logged and its pool stays short (the content check reports why).
engine::GameObject* BuildPools(const LevelBuildContext& ctx, LevelManager& manager,
                               const std::vector<PoolEntry>& pools);

/// Builds one level root (active; LevelManager::Init deactivates it) from `level`. Objects whose
/// prefab or parameters fail are logged and left out.
LevelController* BuildLevelRoot(const LevelBuildContext& ctx, const LevelFileData& level, int index);
