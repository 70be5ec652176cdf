#include "scene/level/FillItems.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/BoundedFile.h"
#include "engine/path/BezierPath.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/ItemData.h"
#include "game/flow/LevelController.h"
#include "game/track/CollectableController.h"
#include "game/track/HoopController.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/level/LevelBuilder.h"
#include "scene/level/LevelFile.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/track/TrackPrefabs.h"
#include "sdk/data/DataModel.h"

namespace {

/// The prefabs' components read tuning values as they wake: they get a scratch store, so
/// authoring never touches a player's progress.
struct ScratchStore {
  std::filesystem::path dir;
  bool ownsStore = false;
  ScratchStore() {
    if (engine::PreferenceStore::IsOpen()) return;
    dir = std::filesystem::temp_directory_path() / ("courtdash-fill-" + std::to_string(::getpid()));
    engine::PreferenceStore::Open(dir);
    ownsStore = true;
  }
  ~ScratchStore() {
    if (!ownsStore) return;
    KiteSDK::DataModel::Unload();
    engine::PreferenceStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

FillItemsResult FillLevelItems(const std::filesystem::path& levelFile, const std::filesystem::path& contentDir) {
  FillItemsResult result;
  const std::string where = levelFile.filename().string();
  // Only a regular file of at most a level's size: a directory, a device or a FIFO named by
  // mistake is refused before anything is read from it.
  std::string text;
  try {
    text = engine::BoundedFile::Read(levelFile.string(), kMaxLevelFileBytes, "level file");
  } catch (const engine::BoundedFileError& e) {
    result.messages.push_back(e.what());
    return result;
  }
  // Ordered: the file keeps its keys in the order its author wrote them.
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    result.messages.push_back(where + ": is not valid JSON: " + e.what());
    return result;
  }
  if (!doc.is_object()) {
    result.messages.push_back(where + ": must hold one JSON object");
    return result;
  }
  // The records are what this command makes, so whatever stands there now does not matter.
  doc["items"] = nlohmann::ordered_json::array();
  LevelReadResult read = ParseLevel(doc.dump(), where);
  PoolsReadResult pools = ReadPoolsFile(contentDir / "levels" / "pools.json", "pools.json");
  for (auto& e : read.errors) result.messages.push_back(std::move(e));
  for (auto& e : pools.errors) result.messages.push_back(std::move(e));
  if (!read.level || !pools.errors.empty()) return result;
  const LevelFileData& level = *read.level;
  std::map<ItemType, std::string> prefabOf;
  for (const PoolEntry& p : pools.pools) prefabOf[p.type] = p.prefab;

  ScratchStore store;
  engine::World world;
  auto anims = std::make_shared<engine::AnimationLibrary>();
  anims->LoadDirectory((contentDir / "anim").string());
  PrefabRegistry registry;
  RegisterTrackPrefabs(registry, anims);
  RegisterEndGamePrefabs(registry, anims);

  const engine::BezierPath track(level.track);
  engine::GameObject* root = world.Create("Level");
  auto* controller = root->AddComponent<LevelController>();
  engine::GameObject* first = world.Create(level.holders.front().name);
  first->transform().SetParent(&root->transform(), false);
  controller->holders.emplace_back(*first);
  std::vector<const LevelPlacement*> built;
  for (std::size_t i = 0; i < level.placed.size(); ++i) {
    const LevelPlacement& p = level.placed[i];
    const std::string entry = where + ": placed[" + std::to_string(i) + "]";
    auto prefab = prefabOf.find(p.type);
    if (prefab == prefabOf.end()) {
      result.messages.push_back(entry + ".type: no pool serves " + ItemTypeName(p.type));
      continue;
    }
    engine::GameObject* obj = nullptr;
    try {
      obj = registry.Build(prefab->second, world, &first->transform());
    } catch (const std::exception& e) {
      result.messages.push_back(entry + ": " + e.what());
      continue;
    }
    auto [pos, rot] = ResolveSpot(p.spot, track);
    obj->transform().SetLocalPosition(pos);
    obj->transform().SetLocalRotation(rot);
    obj->AddComponent<ItemData>()->itemType = p.type;
    if (auto* c = obj->GetComponentInChildren<CollectableController>(true)) c->type = p.collectable;
    if (auto* h = obj->GetComponentInChildren<HoopController>(true)) h->currentRivalLevel = p.hoopLevel;
    built.push_back(&p);
  }
  if (built.size() != level.placed.size()) return result;

  controller->FillItemDatas();
  // FillItemDatas walks the holder's children in order, which is the order they were placed in.
  if (controller->itemDatas.size() != built.size()) {
    result.messages.push_back(where + ": " + std::to_string(built.size()) + " placements gave " +
                              std::to_string(controller->itemDatas.size()) + " records");
    return result;
  }
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < built.size(); ++i)
    items.push_back(ItemRecordToJson({controller->itemDatas[i], built[i]->params}));
  doc["items"] = std::move(items);

  // Written beside the file and moved over it, so an interrupted run leaves the old file whole.
  const std::filesystem::path tmp = levelFile.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << FormatLevelJson(doc);
    if (!out) {
      result.messages.push_back(tmp.string() + ": cannot be written");
      return result;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, levelFile, ec);
  if (ec) {
    result.messages.push_back(levelFile.string() + ": cannot be replaced: " + ec.message());
    return result;
  }
  result.ok = true;
  result.records = static_cast<int>(built.size());
  result.messages.push_back(where + ": " + std::to_string(result.records) + " item records written");
  return result;
}
