/*
 * Turns level and pool data into scene objects. The two read functions gather parsed files and
 * their messages into one LevelContent; BuildPools then fills the LevelManager's pools, and
 * BuildLevelRoot makes a root with a LevelController, roads, holders, placed objects and a key.
 * Item records are not built here: they are handed to the controller together with a callback that
 * applies their parameters once an object is placed. A prefab that throws while being built is
 * logged and skipped, so the rest of the level still gets made.
 */
#include "scene/level/LevelBuilder.h"

#include "engine/core/Log.h"
#include "engine/path/BezierPath.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/flow/ItemData.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/track/QuizContent.h"
#include "scene/track/TrackParameters.h"

using engine::GameObject;
using engine::Vector3;

// Level order comes from ListLevelFiles, which sorts by path, so level_10.json comes before
// level_2.json. A level with any message adds nothing to levels, while a pools file can yield both
// good entries and messages.
LevelContent ReadLevelContent(const std::filesystem::path& folder, const std::string& prefix) {
  LevelContent content;
  PoolsReadResult pools = ReadPoolsFile(folder / "pools.json", prefix + "pools.json");
  content.pools = std::move(pools.pools);
  content.poolsWhere = prefix + "pools.json";
  content.errors = std::move(pools.errors);
  for (const auto& file : ListLevelFiles(folder)) {
    LevelReadResult r = ReadLevelFile(file, prefix + file.filename().string());
    for (auto& e : r.errors) content.errors.push_back(std::move(e));
    if (r.level) content.levels.push_back(std::move(*r.level));
  }
  return content;
}

// Nothing is sorted here: the position in files becomes the level's index. A file named twice is
// parsed twice and gives two separate entries.
LevelContent ReadLevelFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& poolsFile) {
  LevelContent content;
  PoolsReadResult pools = ReadPoolsFile(poolsFile, poolsFile.string());
  content.pools = std::move(pools.pools);
  content.poolsWhere = poolsFile.string();
  content.errors = std::move(pools.errors);
  for (const auto& file : files) {
    LevelReadResult r = ReadLevelFile(file, file.string());
    for (auto& e : r.errors) content.errors.push_back(std::move(e));
    if (r.level) content.levels.push_back(std::move(*r.level));
  }
  return content;
}

// A spot with a fixed position is used as it stands, with its rotation read as Euler angles. A
// spot along the track takes its frame from the path at distance d.
std::pair<Vector3, engine::Quaternion> ResolveSpot(const LevelSpot& spot, const engine::BezierPath& track) {
  if (!spot.alongTrack) return {spot.position, engine::Quaternion::Euler(spot.rotation)};
  // The parser can't turn "end" into a number because the length is known only once the path is
  // built, so it is resolved here.
  const float d = spot.atEnd ? track.length() : spot.at;
  const engine::Quaternion along = track.GetRotationAtDistance(d);
  // The offset is turned by the track's rotation before it is added, so x stays sideways to the
  // road in a bend. With at 20 and x 2, the spot lies 2 units along the turned x axis from the
  // point at distance 20.
  const Vector3 at = track.GetPointAtDistance(d) + along * Vector3{spot.x, spot.y, 0.0f};
  return {at, along * engine::Quaternion::Euler(0.0f, spot.yaw, 0.0f)};
}

namespace {

// Turns an exception from the registry into a log line and a null result, so callers must test the
// pointer before using it.
GameObject* TryBuild(const LevelBuildContext& ctx, const std::string& prefab, engine::Transform* parent,
                     const std::string& where) {
  try {
    return ctx.registry.Build(prefab, ctx.world, parent);
  } catch (const std::exception& e) {
    engine::Log::Error(where + ": " + e.what() + "; left out");
    return nullptr;
  }
}

// Having no parameters counts as success. False means the parameters could not be applied, and the
// caller then drops the object instead of keeping it half set up.
bool TryApply(const LevelBuildContext& ctx, const std::string& where, GameObject& obj, const nlohmann::json& params) {
  if (!params.is_object() || params.empty()) return true;
  try {
    if (!ctx.quiz) return false;
    ApplyTrackParameters(where, obj, params, *ctx.quiz);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return false;
  }
}

// Returns the road object so that the caller can fetch its renderer; the strip's mesh is generated
// from the path itself.
GameObject* Road(const LevelBuildContext& ctx, GameObject* root, const char* name, const engine::BezierPath& path,
                 float width) {
  GameObject* g = ctx.world.Create(name);
  g->transform().SetParent(&root->transform(), false);
  auto* r = g->AddComponent<engine::MeshRenderer>(engine::MeshFactory::RoadStrip(path, width), ctx.roadMaterial);
  r->receiveShadows = true;
  return g;
}

}  // namespace

GameObject* BuildPools(const LevelBuildContext& ctx, LevelManager& manager, const std::vector<PoolEntry>& pools) {
  GameObject* root = ctx.world.Create("Pools");
  for (const PoolEntry& entry : pools) {
    GameObject* parent = ctx.world.Create("Pool_" + ItemTypeName(entry.type));
    parent->transform().SetParent(&root->transform(), false);
    TypeObjectComb pool;
    pool.type = entry.type;
    pool.parent = engine::ObjectRef(*parent);
    for (int i = 0; i < entry.size; ++i) {
      // Built at the root while active, so every component wakes as it would in the scene, then
      // put away.
      GameObject* obj = TryBuild(ctx, entry.prefab, nullptr, "pools.json: " + ItemTypeName(entry.type));
      // A failure ends this pool, so a broken prefab is logged once and not once per copy. Copies
      // built before it stay in the pool.
      if (!obj) break;
      obj->AddComponent<ItemData>()->itemType = entry.type;
      obj->SetActive(false);
      obj->transform().SetParent(&parent->transform(), false);
      pool.ObjectsHolder.emplace_back(*obj);
    }
    // The pool is moved in after it is filled. An entry of size 0 still registers its type, with
    // an empty holder.
    manager.typeObjectCombs.push_back(std::move(pool));
  }
  return root;
}

// The index serves only to name the root. Roads come first, then holders and their objects, then
// the key and the item records.
LevelController* BuildLevelRoot(const LevelBuildContext& ctx, const LevelFileData& level, int index) {
  GameObject* root = ctx.world.Create("Level_" + std::to_string(index));
  auto* controller = root->AddComponent<LevelController>();
  controller->sourceName = level.where;
  // The paths are shared with the controller, so they outlive this function; track is also used
  // below to resolve spots.
  auto track = std::make_shared<engine::BezierPath>(level.track);
  auto finish = std::make_shared<engine::BezierPath>(level.finishPath);
  controller->m_Path = track;
  controller->finishPath = finish;
  controller->finishPos = level.finishPos;
  controller->finishRot = level.finishRot;
  controller->mainChar = ctx.runner;
  controller->endgameX = ctx.endgame;
  controller->currentRoadRend = Road(ctx, root, "Road", *track, level.roadWidth)->GetComponent<engine::MeshRenderer>();
  // The finish path is paved the same way but keeps the road's first look: the end-game court
  // lies on it.
  Road(ctx, root, "FinishRoad", *finish, level.roadWidth);

  for (std::size_t h = 0; h < level.holders.size(); ++h) {
    const LevelHolder& holderData = level.holders[h];
    GameObject* holder = ctx.world.Create(holderData.name);
    holder->transform().SetParent(&root->transform(), false);
    controller->holders.emplace_back(*holder);
    for (std::size_t i = 0; i < holderData.objects.size(); ++i) {
      const LevelObject& o = holderData.objects[i];
      const std::string where =
          level.where + ": holders[" + std::to_string(h) + "].objects[" + std::to_string(i) + "] (" + o.prefab + ")";
      GameObject* obj = TryBuild(ctx, o.prefab, &holder->transform(), where);
      if (!obj) continue;
      // The holder is given no offset here, so level-root coordinates can be set directly as local
      // ones.
      auto [pos, rot] = ResolveSpot(o.spot, *track);
      obj->transform().SetLocalPosition(pos);
      obj->transform().SetLocalRotation(rot);
      // Type_9 marks an object that belongs to no pool; the parser refuses this type for pools and
      // placements.
      obj->AddComponent<ItemData>()->itemType = ItemType::Type_9;
      if (!TryApply(ctx, where, *obj, o.params)) engine::GameObject::Destroy(obj);
    }
  }
  if (level.key) {
    if (GameObject* key = TryBuild(ctx, "Key", &root->transform(), level.where + ": key")) {
      auto [pos, rot] = ResolveSpot(*level.key, *track);
      key->transform().SetLocalPosition(pos);
      key->transform().SetLocalRotation(rot);
      controller->Key = engine::ObjectRef(*key);
    }
  }
  // Runs parallel to itemDatas: entry i of both comes from record i, and an empty entry is kept so
  // the indices stay aligned.
  std::vector<nlohmann::json> params;
  for (const LevelItemRecord& record : level.items) {
    controller->itemDatas.push_back(record.data);
    params.push_back(record.params);
  }
  // The further parameters of a record (gate labels, quizzes) go on after the loader placed it
  // and before the level's objects start.
  const std::string where = level.where;
  std::shared_ptr<const QuizContent> quiz = ctx.quiz;
  // Captures copies because the callback runs after this function has returned; the shared pointer
  // keeps the quiz content alive until then.
  controller->onItemPlaced = [params, where, quiz](std::size_t i, GameObject& obj) {
    if (i >= params.size() || !params[i].is_object() || params[i].empty() || !quiz) return;
    // A failure here is only logged: unlike a holder's object, the placed item is not destroyed.
    try {
      ApplyTrackParameters(where + ": items[" + std::to_string(i) + "]", obj, params[i], *quiz);
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
    }
  };
  return controller;
}
